import type { ScenarioSummary } from '../api/records';
import { StarIcon } from './icons';
import { oneDecimal } from './format';

/** The player's record on a scenario: best score, the tier it was reached at, and how often it was played. */
export function RecordChip({ summary }: { summary: ScenarioSummary }) {
  if (summary.times_played <= 0) return null;
  const parts: string[] = [];
  if (summary.best_score !== null) parts.push(oneDecimal(summary.best_score));
  if (summary.best_difficulty) parts.push(summary.best_difficulty);
  parts.push(`played ${summary.times_played}×`);
  const className = summary.best_difficulty
    ? `scenario-record record-${summary.best_difficulty}`
    : 'scenario-record';
  return (
    <span className={className}>
      <StarIcon />
      {parts.join(' · ')}
    </span>
  );
}
