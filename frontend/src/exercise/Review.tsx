import type { GameResult } from '../api/records';
import { formatMinSec, oneDecimal, pips } from './format';
import { MapView } from './MapView';

// The sketch is drawn in the sketch colour, a purple; the remark names that colour.
export const SKETCH_REMARK = ' — your sketch in purple';

/** Mean of the criterion scores; 0 without scores. */
export function meanScore(result: GameResult): number {
  const scores = result.assessment.scores;
  if (scores.length === 0) return 0;
  return scores.reduce((sum, entry) => sum + entry.score, 0) / scores.length;
}

/** The after-action review of one judged game. */
export function Review({ result, onDone }: { result: GameResult; onDone: () => void }) {
  const { assessment } = result;
  const hasSketch = (result.overlay?.elements.length ?? 0) > 0;
  return (
    <article className="review">
      <h2>After-Action Review — {result.scenario_title}</h2>
      <p className="muted review-meta">
        Decision time {formatMinSec(result.seconds_used)}
        {result.overtime && <span className="error"> (over the limit)</span>}
        {` · overall ${oneDecimal(meanScore(result))} / 5`}
      </p>
      {result.difficulty && (
        <p className="muted review-judge">
          Judged at {result.difficulty}
          {result.judge_model && ` — ${result.judge_model}`}
        </p>
      )}

      {result.map && (
        <section className="review-ground">
          <h3>
            The ground
            {hasSketch && <span className="sketch-remark">{SKETCH_REMARK}</span>}
          </h3>
          <MapView map={result.map} overlay={result.overlay} />
        </section>
      )}

      <section>
        <h3>How it played out</h3>
        <p className="narrative">{assessment.outcome_narrative}</p>
      </section>

      <div className="two-col">
        <section>
          <h3>What worked</h3>
          <ul>
            {assessment.strengths.map((item, i) => (
              <li key={i}>{item}</li>
            ))}
          </ul>
        </section>
        <section>
          <h3>Where it was vulnerable</h3>
          <ul>
            {assessment.risks.map((item, i) => (
              <li key={i}>{item}</li>
            ))}
          </ul>
        </section>
      </div>

      <section>
        <h3>Scores</h3>
        <table className="scores">
          <tbody>
            {assessment.scores.map((entry, i) => (
              <tr key={i}>
                <th scope="row">{entry.criterion}</th>
                <td className="pips" aria-label={`${entry.score} of 5`}>
                  {pips(entry.score)}
                </td>
                <td>{entry.comment}</td>
              </tr>
            ))}
          </tbody>
        </table>
      </section>

      <section>
        <h3>Defend your decision</h3>
        <ul>
          {assessment.probing_questions.map((item, i) => (
            <li key={i}>{item}</li>
          ))}
        </ul>
      </section>

      <section>
        <h3>Another way to fight it</h3>
        <p>{assessment.alternative_course}</p>
      </section>

      <section>
        <h3>Bottom line</h3>
        <p className="bottom-line">{assessment.overall_assessment}</p>
      </section>

      <details className="submitted-order">
        <summary>Your order as submitted</summary>
        <pre>{result.order_text}</pre>
      </details>

      <div className="review-done">
        <button type="button" className="submit" onClick={onDone}>
          Back to scenarios
        </button>
      </div>
    </article>
  );
}
