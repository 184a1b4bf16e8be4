import type { Difficulty, DifficultyReport } from '../api/records';
import { PICKER_LABEL, TIER_CARDS, tierAvailable, type PickerFlavour } from './tiers';

interface DifficultyPickerProps {
  flavour: PickerFlavour;
  availability: DifficultyReport | null;
  chosen: Difficulty;
  onChoose: (tier: Difficulty) => void;
}

/** One row of three tier cards; a click on an enabled card chooses it (nothing is sent yet). */
export function DifficultyPicker({ flavour, availability, chosen, onChoose }: DifficultyPickerProps) {
  return (
    <div className="difficulty-picker" role="group" aria-label={PICKER_LABEL[flavour]}>
      {TIER_CARDS[flavour].map((card) => {
        const entry = availability?.[card.key];
        const enabled = tierAvailable(flavour, availability, card.key);
        const active = card.key === chosen;
        let modelLine: string | null = null;
        if (entry) modelLine = entry.model;
        else if (flavour === 'exercise') modelLine = '…';
        return (
          <button
            key={card.key}
            type="button"
            className={`difficulty-card difficulty-${card.key}${active ? ' active' : ''}`}
            aria-pressed={active}
            disabled={!enabled}
            onClick={() => onChoose(card.key)}
          >
            <strong className="tier-name">{card.name}</strong>
            <span className="tier-blurb">{card.blurb}</span>
            {modelLine !== null && <span className="tier-model">{modelLine}</span>}
            {!enabled && entry?.reason && <span className="tier-reason">{entry.reason}</span>}
          </button>
        );
      })}
    </div>
  );
}
