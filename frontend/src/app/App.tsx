import { useCallback, useEffect, useRef, useState } from 'react';
import { startClock, startGame, submitOrder } from '../api/calls';
import type { Difficulty, GameResult } from '../api/records';
import { Briefing } from '../exercise/Briefing';
import { History } from '../exercise/History';
import { Review } from '../exercise/Review';
import { ScenarioList } from '../exercise/ScenarioList';
import { CampaignPlaceholder } from './CampaignPlaceholder';
import { Header } from './Header';
import { errorText, type View } from './view';

/** The application root: one view at a time, one busy flag and one error text shared by its actions. */
export function App() {
  const [view, setView] = useState<View>({ name: 'list' });
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<string | null>(null);
  // The start-clock answer is applied only if its game's briefing is still shown when it arrives.
  const viewRef = useRef(view);
  viewRef.current = view;

  useEffect(() => {
    try {
      window.scrollTo(0, 0);
    } catch {
      // Environments without scrolling have nothing to reset.
    }
  }, [view.name]);

  const runAction = useCallback(async (action: () => Promise<void>) => {
    setBusy(true);
    setError(null);
    try {
      await action();
    } catch (failure) {
      setError(errorText(failure));
    } finally {
      setBusy(false);
    }
  }, []);

  const start = useCallback(
    (scenarioId: string) =>
      runAction(async () => {
        const game = await startGame(scenarioId);
        setView({ name: 'briefing', game, clockStartedAt: null });
      }),
    [runAction],
  );

  const beginClock = useCallback(
    (gameId: string, difficulty: Difficulty) =>
      runAction(async () => {
        const { clock_started_at } = await startClock(gameId, difficulty);
        const current = viewRef.current;
        if (current.name === 'briefing' && current.game.game_id === gameId) {
          setView({ ...current, clockStartedAt: clock_started_at });
        }
      }),
    [runAction],
  );

  const submit = useCallback(
    (gameId: string, orderText: string) =>
      runAction(async () => {
        const result = await submitOrder(gameId, orderText);
        setView({ name: 'aar', result });
      }),
    [runAction],
  );

  const openResult = useCallback((result: GameResult) => setView({ name: 'aar', result }), []);
  const toList = useCallback(() => setView({ name: 'list' }), []);

  return (
    <div className="app">
      <Header current={view.name} onNavigate={(name) => setView({ name } as View)} />
      <main>
        {view.name === 'list' && (
          <>
            {error && <div className="screen-error" role="alert">{error}</div>}
            <ScenarioList onStart={start} busy={busy} />
          </>
        )}
        {view.name === 'briefing' && (
          <Briefing
            key={view.game.game_id}
            scenario={view.game.scenario}
            clockStartedAt={view.clockStartedAt}
            onStartClock={(difficulty) => beginClock(view.game.game_id, difficulty)}
            busy={busy}
            onSubmit={(text) => submit(view.game.game_id, text)}
            error={error}
          />
        )}
        {view.name === 'aar' && <Review result={view.result} onDone={toList} />}
        {view.name === 'history' && <History onOpen={openResult} />}
        {view.name === 'campaign' && <CampaignPlaceholder />}
      </main>
    </div>
  );
}
