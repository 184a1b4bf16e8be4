/** Seconds as m:ss (minutes not padded) of their absolute value. */
export function formatMinSec(seconds: number): string {
  const whole = Math.abs(Math.trunc(seconds));
  const minutes = Math.floor(whole / 60);
  const rest = whole % 60;
  return `${minutes}:${String(rest).padStart(2, '0')}`;
}

/** A score or average with one decimal. */
export function oneDecimal(value: number): string {
  return value.toFixed(1);
}

/** Pips of a 1–5 score: filled for the score, hollow for the rest (none hollow at 5 or more). */
export function pips(score: number): string {
  const filled = Math.max(0, Math.round(score));
  return '●'.repeat(filled) + '○'.repeat(Math.max(0, 5 - filled));
}
