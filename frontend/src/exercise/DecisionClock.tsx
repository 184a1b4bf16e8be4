import type { Difficulty } from '../api/records';
import { clockFace } from './clock';
import { formatMinSec } from './format';

interface DecisionClockProps {
  limitSeconds: number;
  remaining: number | null;
  difficulty: Difficulty;
}

/** The sticky clock box: the pending window before the start, then the countdown with the judging tier. */
export function DecisionClock({ limitSeconds, remaining, difficulty }: DecisionClockProps) {
  if (remaining === null) {
    return (
      <div className="clock-stack">
        <div className="clock-pending">{formatMinSec(limitSeconds)} decision window — clock not started</div>
      </div>
    );
  }
  const face = clockFace(remaining);
  return (
    <div className="clock-stack">
      <div className={`clock${face.state === 'normal' ? '' : ` ${face.state}`}`} role="timer" aria-label="Decision clock">
        {face.text}
      </div>
      <span className={`difficulty-tag difficulty-${difficulty}`}>Judged: {difficulty}</span>
    </div>
  );
}
