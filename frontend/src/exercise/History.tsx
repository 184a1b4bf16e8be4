import { useEffect, useState } from 'react';
import { getGame, getGames } from '../api/calls';
import type { GameResult, GameSummary } from '../api/records';
import { errorText } from '../app/view';
import { formatMinSec, oneDecimal } from './format';

type LoadState = { phase: 'loading' } | { phase: 'failed'; message: string } | { phase: 'ready'; games: GameSummary[] };

/** Every judged game, newest first, each reopening its review. */
export function History({ onOpen }: { onOpen: (result: GameResult) => void }) {
  const [load, setLoad] = useState<LoadState>({ phase: 'loading' });

  useEffect(() => {
    let live = true;
    getGames().then(
      (games) => live && setLoad({ phase: 'ready', games }),
      (failure: unknown) => live && setLoad({ phase: 'failed', message: errorText(failure) }),
    );
    return () => {
      live = false;
    };
  }, []);

  const open = (gameId: string) => {
    // A failed read leaves the history as it is.
    getGame(gameId).then(onOpen, () => undefined);
  };

  return (
    <section className="history">
      <h2>History</h2>
      {load.phase === 'loading' && <p className="loading">Loading…</p>}
      {load.phase === 'failed' && <p className="error">Failed to load history: {load.message}</p>}
      {load.phase === 'ready' && load.games.length === 0 && (
        <p className="muted">No decisions on record yet. Run a scenario.</p>
      )}
      {load.phase === 'ready' && load.games.length > 0 && (
        <table className="history-table">
          <thead>
            <tr>
              <th>When</th>
              <th>Scenario</th>
              <th>Time</th>
              <th>Score</th>
              <th aria-label="Actions" />
            </tr>
          </thead>
          <tbody>
            {load.games.map((game) => (
              <tr key={game.game_id}>
                <td className="when">{new Date(game.submitted_at).toLocaleString()}</td>
                <td>
                  {game.scenario_title}
                  {game.difficulty && (
                    <>
                      {' '}
                      <span className={`tag difficulty-tag difficulty-${game.difficulty}`}>{game.difficulty}</span>
                    </>
                  )}
                </td>
                <td className="mono">
                  {formatMinSec(game.seconds_used)}
                  {game.overtime && ' (OT)'}
                </td>
                <td className="mono">{oneDecimal(game.average_score)}</td>
                <td>
                  <button type="button" className="secondary" onClick={() => open(game.game_id)}>
                    Open AAR
                  </button>
                </td>
              </tr>
            ))}
          </tbody>
        </table>
      )}
    </section>
  );
}
