import { useEffect, useState } from 'react';
import { formatMinSec } from './format';

export const CLOCK_TICK_MS = 500;
export const URGENT_FROM_SECONDS = 60;

export type ClockState = 'normal' | 'urgent' | 'overtime';

/**
 * Seconds left: the limit minus the whole seconds elapsed since the backend's clock start. A start that
 * lies ahead of this moment (a reading taken just before the answer came in) counts as no time elapsed.
 */
export function remainingSeconds(limitSeconds: number, startedAtIso: string, nowMs: number): number {
  const elapsed = Math.max(0, Math.floor((nowMs - Date.parse(startedAtIso)) / 1000));
  return limitSeconds - elapsed;
}

/** The clock face: normal above a minute, urgent from 60 s down to 0:00, overtime below zero. */
export function clockFace(remaining: number): { text: string; state: ClockState } {
  if (remaining < 0) return { text: `OVERTIME +${formatMinSec(remaining)}`, state: 'overtime' };
  return { text: formatMinSec(remaining), state: remaining > URGENT_FROM_SECONDS ? 'normal' : 'urgent' };
}

/** Remaining seconds, recomputed every half second; stands still while `frozen` (an order in flight). */
export function useRemainingSeconds(limitSeconds: number, startedAtIso: string | null, frozen: boolean): number | null {
  const [now, setNow] = useState(() => Date.now());
  useEffect(() => {
    if (startedAtIso === null || frozen) return;
    setNow(Date.now());
    const timer = setInterval(() => setNow(Date.now()), CLOCK_TICK_MS);
    return () => clearInterval(timer);
  }, [startedAtIso, frozen]);
  return startedAtIso === null ? null : remainingSeconds(limitSeconds, startedAtIso, now);
}
