import { startTransition, useEffect, useMemo, useState } from 'react';
import { arrivedEarlyScenarios, getScenarios, takeEarlyScenarios } from '../api/calls';
import type { ScenarioSummary } from '../api/records';
import { errorText } from '../app/view';
import { DiceIcon } from './icons';
import { Minimap } from './Minimap';
import { RecordChip } from './RecordChip';
import { preloadTacticalMap } from './TacticalMapSlot';
import { readStoredSort, sortScenarios, SORT_OPTIONS, storeSort, type SortValue } from './sortScenarios';

// The page may load before the sidecar listens, so the first load is retried.
export const LOAD_ATTEMPTS = 10;
export const RETRY_DELAY_MS = 700;

// The first render builds only the cards that fill a window; the rest follow once those are on screen, so
// a long library does not hold back the first paint.
export const FIRST_CARDS = 8;

// Lets the browser report when the first card's title is painted (element timing), for the start-up figure.
const PAINT_MARK = { elementtiming: 'scenario-card' } as Record<string, string>;

export const INTRO =
  "Pick a scenario. You'll get a sketch map, a situation, and a clock. When the clock starts you have minutes — not hours — to issue your decision. There is no school solution; the after-action review is where the learning happens.";

type LoadState = { phase: 'loading' } | { phase: 'failed'; message: string } | { phase: 'ready'; list: ScenarioSummary[] };

interface ScenarioListProps {
  onStart: (scenarioId: string) => void;
  busy: boolean;
}

export function ScenarioList({ onStart, busy }: ScenarioListProps) {
  // The page's early request has often answered before this screen first draws; then it starts ready.
  const [early] = useState(arrivedEarlyScenarios);
  const [load, setLoad] = useState<LoadState>(() => (early ? { phase: 'ready', list: early } : { phase: 'loading' }));
  const [sort, setSort] = useState<SortValue>(readStoredSort);
  const [allShown, setAllShown] = useState(false);

  useEffect(() => {
    if (early) {
      takeEarlyScenarios();
      return;
    }
    let gone = false;
    let timer: ReturnType<typeof setTimeout> | undefined;
    let attempts = 0;
    const attempt = () => {
      attempts += 1;
      getScenarios().then(
        (list) => {
          if (gone) return;
          setLoad({ phase: 'ready', list });
        },
        (failure: unknown) => {
          if (gone) return;
          if (attempts >= LOAD_ATTEMPTS) setLoad({ phase: 'failed', message: errorText(failure) });
          else timer = setTimeout(attempt, RETRY_DELAY_MS);
        },
      );
    };
    attempt();
    return () => {
      gone = true;
      clearTimeout(timer);
    };
  }, [early]);

  useEffect(() => storeSort(sort), [sort]);

  const list = load.phase === 'ready' ? load.list : null;
  const sorted = useMemo(() => (list ? sortScenarios(list, sort) : []), [list, sort]);

  const pending = list !== null && !allShown && list.length > FIRST_CARDS;
  useEffect(() => {
    if (!pending) return;
    // A few frames later, once the first cards are on screen, in a transition so input stays responsive.
    let frame = requestAnimationFrame(() => {
      frame = requestAnimationFrame(() => {
        frame = requestAnimationFrame(() => startTransition(() => setAllShown(true)));
      });
    });
    return () => cancelAnimationFrame(frame);
  }, [pending]);
  const shown = pending ? sorted.slice(0, FIRST_CARDS) : sorted;

  // The map code is the interface's heaviest part; it is fetched and warmed up once every card is on
  // screen, so it never competes with the list's own first paint.
  const listed = list !== null && !pending;
  useEffect(() => {
    if (listed) preloadTacticalMap();
  }, [listed]);

  const startRandom = () => {
    if (busy || !list || list.length === 0) return;
    onStart(list[Math.floor(Math.random() * list.length)].id);
  };

  return (
    <section className="scenario-list">
      <p className="intro">{INTRO}</p>
      <div className="list-controls">
        <button type="button" className="secondary random-scenario" onClick={startRandom} disabled={busy}>
          <DiceIcon />
          Random scenario
        </button>
        <label className="sort-control">
          <span>Sort</span>
          <select value={sort} onChange={(event) => setSort(event.target.value as SortValue)}>
            {SORT_OPTIONS.map((option) => (
              <option key={option.value} value={option.value}>
                {option.label}
              </option>
            ))}
          </select>
        </label>
      </div>
      {load.phase === 'loading' && <p className="loading">Loading scenario library…</p>}
      {load.phase === 'failed' && <p className="error">Failed to load scenarios: {load.message}</p>}
      {load.phase === 'ready' && (
        <ul className="scenario-cards">
          {shown.map((summary) => (
            <li key={summary.id} className="card scenario-card" data-scenario-id={summary.id}>
              <div className="scenario-thumb">{summary.map_preview && <Minimap preview={summary.map_preview} />}</div>
              <div className="scenario-body">
                <div className="scenario-heading">
                  <h3 className="scenario-title" {...PAINT_MARK}>
                    {summary.title}
                  </h3>
                  <RecordChip summary={summary} />
                </div>
                <p className="muted scenario-meta">
                  {`${summary.echelon} · ${summary.setting} · ${Math.round(summary.time_limit_seconds / 60)} min decision window`}
                </p>
              </div>
              <button type="button" className="submit scenario-start" disabled={busy} onClick={() => onStart(summary.id)}>
                Start
              </button>
            </li>
          ))}
        </ul>
      )}
    </section>
  );
}
