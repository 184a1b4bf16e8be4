import { useCallback, useEffect, useState } from 'react';
import { getDifficulties } from '../api/calls';
import type { Difficulty, DifficultyReport } from '../api/records';
import { defaultTier, type PickerFlavour } from './tiers';

/**
 * Tier availability and the chosen tier for one screen. Loads when the screen is shown and on `reload`;
 * each successful load resets the choice to the default, a failed load leaves everything as it was.
 * Overlapping loads are not ordered: the last answer to arrive wins.
 */
export function useAvailability(flavour: PickerFlavour) {
  const [availability, setAvailability] = useState<DifficultyReport | null>(null);
  const [chosen, setChosen] = useState<Difficulty>('hard');

  const reload = useCallback(() => {
    let live = true;
    getDifficulties().then(
      (report) => {
        if (!live) return;
        setAvailability(report);
        setChosen(defaultTier(flavour, report));
      },
      () => {
        // Unreadable availability keeps the tiers as they were (all disabled until a first load).
      },
    );
    return () => {
      live = false;
    };
  }, [flavour]);

  useEffect(() => reload(), [reload]);

  return { availability, chosen, setChosen, reload };
}
