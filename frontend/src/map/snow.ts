// Falling snow over the map stage: a flake simulation (pure, seeded by the caller's random source) and
// the canvas loop that draws it.

export interface Flake {
  x: number;
  y: number;
  r: number;
  fall: number;
  drift: number;
  phase: number;
  wobble: number;
}

const lerp = (a: number, b: number, f: number) => a + (b - a) * f;
const clamp01 = (v: number) => Math.min(1, Math.max(0, v));

export function flakeCount(intensity: number): number {
  return Math.round(lerp(28, 260, clamp01(intensity)));
}

export function makeFlakes(intensity: number, width: number, height: number, rnd: () => number = Math.random): Flake[] {
  const flakes: Flake[] = [];
  for (let i = 0; i < flakeCount(intensity); i += 1) {
    const r0 = rnd();
    flakes.push({
      x: rnd() * width,
      y: rnd() * height,
      r: lerp(0.6, 2.4, r0),
      fall: lerp(18, 68, r0) * lerp(0.75, 1.6, intensity),
      drift: lerp(-6, 10, rnd()) * lerp(0.5, 2.2, intensity),
      phase: rnd() * Math.PI * 2,
      wobble: lerp(3, 14, r0),
    });
  }
  return flakes;
}

/** Advance every flake by `elapsed` seconds (capped at 0.05); reduced motion moves at a quarter speed. */
export function stepFlakes(
  flakes: Flake[], elapsed: number, width: number, height: number, reducedMotion: boolean,
  rnd: () => number = Math.random,
): void {
  const dt = Math.min(0.05, Math.max(0, elapsed));
  const factor = reducedMotion ? 0.25 : 1;
  for (const f of flakes) {
    f.y += f.fall * dt * factor;
    f.phase += 1.4 * dt;
    f.x += (f.drift + Math.sin(f.phase) * f.wobble) * dt * factor;
    if (f.y > height + f.r) {
      f.y = -f.r;
      f.x = rnd() * width;
    }
    if (f.x < -f.r) f.x = width + f.r;
    else if (f.x > width + f.r) f.x = -f.r;
  }
}

export function snowOpacity(intensity: number): number {
  return lerp(0.55, 0.9, Math.min(1, intensity));
}

/** Opacity of the whitening vignette, or 0 at intensities up to 0.7. */
export function vignetteOpacity(intensity: number): number {
  if (intensity <= 0.7) return 0;
  return lerp(0.12, 0.5, Math.min(1, (intensity - 0.7) / 0.3));
}

export const MAX_SNOW_PIXEL_RATIO = 1.5;

/**
 * Runs the snow on a canvas until the returned stop function is called; the canvas follows the size of
 * `stage`. Stopping cancels the frame loop, disconnects the resize observer and clears the canvas.
 */
export function runSnow(canvas: HTMLCanvasElement, stage: HTMLElement, intensity: number, reducedMotion: () => boolean): () => void {
  const g = canvas.getContext('2d');
  if (!g) return () => {};
  let width = 0;
  let height = 0;
  let flakes: Flake[] = [];
  const resize = () => {
    const ratio = Math.min(MAX_SNOW_PIXEL_RATIO, window.devicePixelRatio || 1);
    const nw = stage.clientWidth;
    const nh = stage.clientHeight;
    canvas.width = Math.max(1, Math.round(nw * ratio));
    canvas.height = Math.max(1, Math.round(nh * ratio));
    canvas.style.width = `${nw}px`;
    canvas.style.height = `${nh}px`;
    g.setTransform(ratio, 0, 0, ratio, 0, 0);
    if (flakes.length === 0 || width === 0 || height === 0) flakes = makeFlakes(intensity, nw, nh);
    width = nw;
    height = nh;
  };
  resize();
  const observer = typeof ResizeObserver !== 'undefined' ? new ResizeObserver(resize) : null;
  observer?.observe(stage);
  let last = performance.now();
  let frame = 0;
  const draw = (now: number) => {
    stepFlakes(flakes, (now - last) / 1000, width, height, reducedMotion());
    last = now;
    g.clearRect(0, 0, width, height);
    g.globalAlpha = snowOpacity(intensity);
    g.fillStyle = '#f8fafc';
    g.beginPath();
    for (const f of flakes) {
      g.moveTo(f.x + f.r, f.y);
      g.arc(f.x, f.y, f.r, 0, Math.PI * 2);
    }
    g.fill();
    const vo = vignetteOpacity(intensity);
    if (vo > 0) {
      const grad = g.createRadialGradient(width / 2, height / 2, 0.28 * Math.min(width, height), width / 2, height / 2,
        0.72 * Math.max(width, height));
      grad.addColorStop(0, 'rgba(236,239,243,0)');
      grad.addColorStop(1, `rgba(236,239,243,${vo})`);
      g.globalAlpha = 1;
      g.fillStyle = grad;
      g.fillRect(0, 0, width, height);
    }
    frame = requestAnimationFrame(draw);
  };
  frame = requestAnimationFrame(draw);
  return () => {
    cancelAnimationFrame(frame);
    observer?.disconnect();
    g.setTransform(1, 0, 0, 1, 0, 0);
    g.clearRect(0, 0, canvas.width, canvas.height);
  };
}
