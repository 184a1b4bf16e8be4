import type { GameResult, StartGameResponse } from '../api/records';

/** What the main area shows; the tag is `name`. */
export type View =
  | { name: 'list' }
  | { name: 'briefing'; game: StartGameResponse; clockStartedAt: string | null }
  | { name: 'aar'; result: GameResult }
  | { name: 'history' }
  | { name: 'campaign' };

export type ViewName = View['name'];

/** The text a screen prints for a failure: the error object itself ("Error: Unknown scenario"). */
export function errorText(error: unknown): string {
  return String(error);
}
