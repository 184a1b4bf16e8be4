import type { Difficulty, DifficultyReport } from '../api/records';

export type PickerFlavour = 'exercise' | 'campaign';

export interface TierCard {
  key: Difficulty;
  name: string;
  blurb: string;
}

export const TIER_CARDS: Record<PickerFlavour, TierCard[]> = {
  exercise: [
    { key: 'easy', name: 'Easy', blurb: 'supportive instructor' },
    { key: 'medium', name: 'Medium', blurb: 'standard review' },
    { key: 'hard', name: 'Hard', blurb: 'full scrutiny' },
  ],
  campaign: [
    { key: 'easy', name: 'Easy', blurb: 'supportive instructor · moderate-loss cap' },
    { key: 'medium', name: 'Medium', blurb: 'standard review · heavy losses allowed' },
    { key: 'hard', name: 'Hard', blurb: 'full scrutiny · the pass can fall' },
  ],
};

export const PICKER_LABEL: Record<PickerFlavour, string> = {
  exercise: 'Judging difficulty',
  campaign: 'Campaign difficulty',
};

/** Local model tags look like "qwen3:14b"; anything else names a hosted model. */
export function isLocalModel(model: string): boolean {
  return model.includes(':');
}

/**
 * Whether a tier can be chosen. Before the report arrives (or if it lacks the tier) a single exercise
 * treats it as unavailable, while a campaign lets the backend decide.
 */
export function tierAvailable(
  flavour: PickerFlavour,
  availability: DifficultyReport | null,
  tier: Difficulty,
): boolean {
  const entry = availability?.[tier];
  if (!entry) return flavour === 'campaign';
  return entry.available;
}

/** The tier chosen after each load: the hardest available one. */
export function defaultTier(flavour: PickerFlavour, availability: DifficultyReport | null): Difficulty {
  for (const tier of ['hard', 'medium', 'easy'] as const) {
    if (availability?.[tier]?.available) return tier;
  }
  return flavour === 'exercise' ? 'hard' : 'easy';
}
