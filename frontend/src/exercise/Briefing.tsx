import { useState } from 'react';
import type { Difficulty, PlayerOverlay, ScenarioBrief } from '../api/records';
import { ApiKeyPanel } from '../settings/ApiKeyPanel';
import { DifficultyPicker } from '../settings/DifficultyPicker';
import { HowDifficultyWorks } from '../settings/HowDifficultyWorks';
import { tierAvailable } from '../settings/tiers';
import { useAvailability } from '../settings/useAvailability';
import { useRemainingSeconds } from './clock';
import { DecisionClock } from './DecisionClock';
import { MapView } from './MapView';
import { OrderEntry } from './OrderEntry';

// No screen lets the player draw: the sketch stays empty for the whole game.
const EMPTY_OVERLAY: PlayerOverlay = { elements: [] };

interface BriefingProps {
  scenario: ScenarioBrief;
  clockStartedAt: string | null;
  onStartClock: (difficulty: Difficulty) => void;
  busy: boolean;
  onSubmit: (orderText: string, overlay: PlayerOverlay | null) => void;
  error: string | null;
}

/** The brief and map, the choice of judge, then the running clock and the order. */
export function Briefing({ scenario, clockStartedAt, onStartClock, busy, onSubmit, error }: BriefingProps) {
  const { availability, chosen, setChosen, reload } = useAvailability('exercise');
  const running = clockStartedAt !== null;
  const remaining = useRemainingSeconds(scenario.time_limit_seconds, clockStartedAt, running && busy);
  const canStart = !busy && tierAvailable('exercise', availability, chosen);
  // The tag names the tier that went with the clock start; the picker's own choice can still move
  // afterwards (a late availability answer resets it, a card clicked while the start is in flight).
  const [sent, setSent] = useState<Difficulty | null>(null);
  const startClock = () => {
    setSent(chosen);
    onStartClock(chosen);
  };

  return (
    <section className="briefing">
      <DecisionClock limitSeconds={scenario.time_limit_seconds} remaining={remaining} difficulty={sent ?? chosen} />
      <h2>{scenario.title}</h2>
      <p className="muted brief-meta">{`${scenario.echelon} · ${scenario.setting}`}</p>

      <MapView map={scenario.map} overlay={EMPTY_OVERLAY} />

      <dl className="brief">
        <dt>Situation</dt>
        <dd>{scenario.situation}</dd>
        <dt>Mission</dt>
        <dd>{scenario.mission}</dd>
        <dt>Friendly forces</dt>
        <dd>{scenario.friendly_forces}</dd>
        <dt>Enemy forces</dt>
        <dd>{scenario.enemy_forces}</dd>
        <dt>Terrain &amp; weather</dt>
        <dd>{scenario.terrain_weather}</dd>
        <dt className="requirement">Requirement</dt>
        <dd className="requirement">{scenario.requirement}</dd>
      </dl>

      {error && <div className="screen-error" role="alert">{error}</div>}

      {!running ? (
        <section className="judge-setup">
          <h3>Who judges you</h3>
          <DifficultyPicker flavour="exercise" availability={availability} chosen={chosen} onChoose={setChosen} />
          <ApiKeyPanel availability={availability} onChanged={reload} />
          <HowDifficultyWorks />
          <div className="start-clock">
            <button type="button" className="submit" disabled={!canStart} onClick={startClock}>
              Start the clock — begin your decision
            </button>
            <p className="muted">Take your time with the brief. The clock starts when you press this.</p>
          </div>
        </section>
      ) : (
        <OrderEntry
          submitting={busy}
          overtime={remaining !== null && remaining < 0}
          onSubmit={(text) => onSubmit(text, null)}
        />
      )}
    </section>
  );
}
