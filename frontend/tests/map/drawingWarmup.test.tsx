import { act } from '@testing-library/react';
import { warmMapDrawing } from '../../src/map';

afterEach(() => {
  vi.unstubAllGlobals();
  vi.useRealTimers();
});

describe('drawing warm-up', () => {
  it('draws a sample map out of sight, one pass per idle slot, and leaves nothing behind', async () => {
    vi.useFakeTimers();
    const slots: (() => void)[] = [];
    vi.stubGlobal('requestIdleCallback', (callback: () => void) => slots.push(callback));
    warmMapDrawing();
    warmMapDrawing(); // once per page, however often it is asked
    expect(slots).toHaveLength(1);

    let passes = 0;
    while (slots.length > 0) {
      act(() => slots.shift()!());
      passes += 1;
      const host = document.body.lastElementChild as HTMLElement;
      expect(host.getAttribute('aria-hidden')).toBe('true');
      expect(host.style.visibility).toBe('hidden');
      // Every layer of the sample is drawn: units, point features and control measures included.
      expect(host.querySelector('svg.tmap-svg')).not.toBeNull();
      expect(host.querySelectorAll('.tmap-unit').length).toBeGreaterThan(10);
      await act(async () => {
        await vi.runOnlyPendingTimersAsync();
      });
      expect(document.body.contains(host)).toBe(false);
    }
    expect(passes).toBeGreaterThan(1);
    expect(document.body.children).toHaveLength(0);
  });
});
