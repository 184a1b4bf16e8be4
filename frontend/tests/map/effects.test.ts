// Terrain metadata loading and the snow simulation.

import { clearTerrainMetaCache, loadTerrainMeta } from '../../src/map/terrainMeta';
import { flakeCount, makeFlakes, snowOpacity, stepFlakes, vignetteOpacity } from '../../src/map/snow';

describe('terrain metadata', () => {
  beforeEach(() => clearTerrainMetaCache());

  const ok = (body: unknown) => ({ ok: true, status: 200, json: async () => body }) as Response;

  it('shares one request per pack among all maps', async () => {
    const fetchFn = vi.fn(async () => ok({ id: 'toktong-pass' }));
    const [a, b] = await Promise.all([loadTerrainMeta('toktong-pass', fetchFn), loadTerrainMeta('toktong-pass', fetchFn)]);
    expect(a).toBe(b);
    expect(fetchFn).toHaveBeenCalledTimes(1);
    expect(fetchFn).toHaveBeenCalledWith('terrain/toktong-pass/meta.json');
  });

  it('fails with the pack id and status and tries again next time', async () => {
    const fetchFn = vi.fn(async () => ({ ok: false, status: 404 }) as Response);
    await expect(loadTerrainMeta('meuse-houx', fetchFn)).rejects.toThrow('terrain meta meuse-houx: HTTP 404');
    fetchFn.mockImplementation(async () => ok({ id: 'meuse-houx' }));
    await expect(loadTerrainMeta('meuse-houx', fetchFn)).resolves.toEqual({ id: 'meuse-houx' });
    expect(fetchFn).toHaveBeenCalledTimes(2);
  });

  it('refuses pack ids that could leave the terrain folder', async () => {
    const fetchFn = vi.fn();
    await expect(loadTerrainMeta('../secret', fetchFn)).rejects.toThrow('invalid pack id');
    expect(fetchFn).not.toHaveBeenCalled();
  });
});

describe('snow', () => {
  it.each([[0, 28], [0.5, 144], [1, 260], [3, 260], [-1, 28]])('intensity %d gives %d flakes', (q, n) => {
    expect(flakeCount(q)).toBe(n);
  });

  it('falls at a quarter of the speed with reduced motion, and caps a frame at 0.05 s', () => {
    const mk = () => makeFlakes(1, 400, 300, () => 0.5);
    const normal = mk();
    const reduced = mk();
    const y0 = normal[0].y;
    stepFlakes(normal, 0.04, 400, 300, false);
    stepFlakes(reduced, 0.04, 400, 300, true);
    expect(reduced[0].y - y0).toBeCloseTo((normal[0].y - y0) / 4, 9);
    const capped = mk();
    stepFlakes(capped, 5, 400, 300, false);
    expect(capped[0].y - y0).toBeCloseTo(normal[0].y - y0 + (normal[0].fall * 0.01), 9);
  });

  it('re-enters at the top after falling out, and at the other side after drifting out', () => {
    const [f] = makeFlakes(0, 100, 100, () => 0.5);
    f.y = 100 + f.r + 0.0001;
    f.x = 50;
    stepFlakes([f], 0.01, 100, 100, false, () => 0.25);
    expect(f.y).toBe(-f.r);
    expect(f.x).toBe(25);
    f.x = -f.r - 5;
    f.y = 10;
    stepFlakes([f], 0, 100, 100, false);
    expect(f.x).toBe(100 + f.r);
  });

  it('opacity and the whitening vignette follow the intensity', () => {
    expect(snowOpacity(0)).toBeCloseTo(0.55, 12);
    expect(snowOpacity(2)).toBeCloseTo(0.9, 12);
    expect(vignetteOpacity(0.7)).toBe(0);
    expect(vignetteOpacity(0.85)).toBeCloseTo(0.31, 12);
    expect(vignetteOpacity(1)).toBeCloseTo(0.5, 12);
  });
});
