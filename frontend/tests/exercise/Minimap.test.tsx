import { render } from '@testing-library/react';
import type { MapPreview } from '../../src/api/records';
import { Minimap } from '../../src/exercise/Minimap';

const preview = (features: MapPreview['features'], extent: [number, number] = [1000, 500]): MapPreview => ({ extent, features });

describe('minimap', () => {
  it('draws north up, skips unstyled kinds, and sizes strokes from the larger side', () => {
    const { container } = render(
      <Minimap
        preview={preview([
          { kind: 'woods', type: 'polygon', points: [[0, 0], [100, 0], [100, 100]], width_m: null },
          { kind: 'hedgerow', type: 'polyline', points: [[0, 0], [500, 0]], width_m: 2 },
          { kind: 'wall', type: 'polyline', points: [[0, 0], [500, 0]], width_m: null },
          { kind: 'river', type: 'polyline', points: [[0, 400], [1000, 450]], width_m: null },
          { kind: 'trail', type: 'polyline', points: [[0, 0], [10, 10]], width_m: null },
          { kind: 'road', type: 'polyline', points: [[0, 0], [10, 10]], width_m: 40 },
        ])}
      />,
    );
    const svg = container.querySelector('svg')!;
    expect(svg).toHaveAttribute('aria-hidden', 'true');
    expect(svg).toHaveAttribute('viewBox', '0 0 1000 500');
    expect(svg.querySelector('rect')).toHaveAttribute('fill', '#f4f1e8');
    const paths = [...svg.querySelectorAll('path')];
    expect(paths.map((p) => p.getAttribute('data-kind'))).toEqual(['woods', 'river', 'trail', 'road']);
    const [woods, river, trail, road] = paths;
    expect(woods).toHaveAttribute('d', 'M0 500 L100 500 L100 400 Z');
    expect(woods).toHaveAttribute('fill', '#a8bf8f');
    expect(woods).toHaveAttribute('stroke-width', '5');
    expect(river).toHaveAttribute('d', 'M0 100 L1000 50');
    expect(river).toHaveAttribute('fill', 'none');
    expect(river).toHaveAttribute('stroke-width', '25');
    expect(trail).toHaveAttribute('stroke-width', '12');
    expect(road).toHaveAttribute('stroke-width', '40');
  });

  it.each([
    [[0, 500]],
    [[1000, -1]],
  ])('draws nothing for extent %j', (extent) => {
    const { container } = render(<Minimap preview={preview([], extent as [number, number])} />);
    expect(container.querySelector('svg')).toBeNull();
  });
});
