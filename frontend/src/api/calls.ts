// The single-exercise and settings calls the screens make, typed by the records they exchange.
// Identifiers go into the path as they are: they are ids the backend itself handed out.

import { jsonBody, readResponse, request } from './request';
import type {
  Difficulty,
  DifficultyReport,
  GameResult,
  GameSummary,
  ScenarioSummary,
  StartClockResponse,
  StartGameResponse,
} from './records';

declare global {
  interface Window {
    /** The scenario list request index.html starts before the scripts load; taken once. */
    varnokEarlyScenarios?: Promise<Response>;
    /** That request's list, once it has answered with success. */
    varnokEarlyList?: ScenarioSummary[];
  }
}

/** The early request's list when it has already arrived; it stays available until taken. */
export function arrivedEarlyScenarios(): ScenarioSummary[] | null {
  const list = typeof window === 'undefined' ? undefined : window.varnokEarlyList;
  return Array.isArray(list) ? list : null;
}

/** Marks the early request as used, so later loads ask the sidecar afresh. */
export function takeEarlyScenarios(): void {
  if (typeof window === 'undefined') return;
  window.varnokEarlyList = undefined;
  window.varnokEarlyScenarios = undefined;
}

/** The scenario list; the first call takes over the page's early request when there is one. */
export function getScenarios(): Promise<ScenarioSummary[]> {
  const early = typeof window === 'undefined' ? undefined : window.varnokEarlyScenarios;
  if (early) {
    takeEarlyScenarios();
    return early.then((response) => readResponse<ScenarioSummary[]>(response));
  }
  return request<ScenarioSummary[]>('/api/scenarios');
}

export const getDifficulties = () => request<DifficultyReport>('/api/difficulties');

export const saveAnthropicKey = (apiKey: string) =>
  request<unknown>('/api/settings/anthropic-key', jsonBody('POST', { api_key: apiKey }));

export const removeAnthropicKey = () =>
  request<unknown>('/api/settings/anthropic-key', { method: 'DELETE' });

export const startGame = (scenarioId: string) =>
  request<StartGameResponse>('/api/games', jsonBody('POST', { scenario_id: scenarioId }));

export const startClock = (gameId: string, difficulty: Difficulty) =>
  request<StartClockResponse>(`/api/games/${gameId}/clock`, jsonBody('POST', { difficulty }));

export const submitOrder = (gameId: string, orderText: string) =>
  request<GameResult>(`/api/games/${gameId}/order`, jsonBody('POST', { order_text: orderText, overlay: null }));

export const getGames = () => request<GameSummary[]>('/api/games');

export const getGame = (gameId: string) => request<GameResult>(`/api/games/${gameId}`);
