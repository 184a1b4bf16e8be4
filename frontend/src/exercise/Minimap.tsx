import type { MapPreview } from '../api/records';

interface FeatureStyle {
  fill: string | null;
  stroke: string;
  lineWidth: number | null;
}

const style = (fill: string | null, stroke: string, lineWidth: number | null = null): FeatureStyle => ({
  fill,
  stroke,
  lineWidth,
});

/** Minimap look by terrain kind; kinds missing here (wall, hedgerow) are not drawn at thumbnail size. */
export const MINIMAP_STYLES: Readonly<Record<string, FeatureStyle>> = {
  woods: style('#a8bf8f', '#8ba674'),
  orchard: style('#b7c9a1', '#8ba674'),
  marsh: style('#c6d4dc', '#9db6c4'),
  water: style('#7aaacb', '#5f90b2'),
  river: style(null, '#7aaacb', 25),
  stream: style(null, '#7aaacb', 5),
  road: style(null, '#c9b98f', 10),
  trail: style(null, '#b3a276', 4),
  railway: style(null, '#3a3a34', 3),
  urban: style('#c9c2b2', '#9a927f'),
  building: style('#c9c2b2', '#9a927f'),
  crops: style('#e4dcae', '#d0c692'),
  scree: style('#cfc7b5', '#b9b09b'),
  sand: style('#e8dcb4', '#d6c791'),
  rubble: style('#d5d0c4', '#a9a394'),
};

export const MINIMAP_BACKGROUND = '#f4f1e8';
export const MINIMAP_WIDTH = 116;
export const MINIMAP_HEIGHT = 84;

/** A decorative north-up thumbnail of a scenario's ground, drawn from its small preview. */
export function Minimap({ preview }: { preview: MapPreview }) {
  const [width, height] = preview.extent;
  if (!(width > 0) || !(height > 0)) return null;
  const larger = Math.max(width, height);
  const toPath = (points: [number, number][], closed: boolean) =>
    points.map(([x, y], i) => `${i === 0 ? 'M' : 'L'}${x} ${height - y}`).join(' ') + (closed ? ' Z' : '');

  return (
    <svg
      className="minimap"
      width={MINIMAP_WIDTH}
      height={MINIMAP_HEIGHT}
      viewBox={`0 0 ${width} ${height}`}
      preserveAspectRatio="xMidYMid meet"
      aria-hidden="true"
      focusable="false"
    >
      <rect x={0} y={0} width={width} height={height} fill={MINIMAP_BACKGROUND} />
      {preview.features.map((feature, index) => {
        const look = MINIMAP_STYLES[feature.kind];
        if (!look || feature.points.length === 0) return null;
        if (feature.type === 'polygon') {
          return (
            <path
              key={index}
              data-kind={feature.kind}
              d={toPath(feature.points, true)}
              fill={look.fill ?? 'none'}
              stroke={look.stroke}
              strokeWidth={larger * 0.005}
              strokeLinejoin="round"
            />
          );
        }
        const lineWidth = Math.max(feature.width_m ?? look.lineWidth ?? 6, larger * 0.012);
        return (
          <path
            key={index}
            data-kind={feature.kind}
            d={toPath(feature.points, false)}
            fill="none"
            stroke={look.stroke}
            strokeWidth={lineWidth}
            strokeLinecap="round"
            strokeLinejoin="round"
          />
        );
      })}
    </svg>
  );
}
