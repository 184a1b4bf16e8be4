// The one door to the sidecar: every API call of the interface goes through `request`.
// It adds the stored access key, turns refusals into errors whose message is the text to show,
// and opens the access gate on 401.

export const API_BASE = 'http://127.0.0.1:8471';
export const ACCESS_KEY_STORAGE = 'varnok.accessKey';
export const ACCESS_KEY_HEADER = 'X-Varnok-Key';
export const ACCESS_KEY_REQUIRED = 'Access key required';

export interface RequestSettings {
  method?: string;
  headers?: Record<string, string>;
  body?: string;
}

let unauthorizedHook: (() => void) | null = null;

/** Registers the callback run on every 401 (the access gate's "show"); null removes it. */
export function setUnauthorizedHook(hook: (() => void) | null): void {
  unauthorizedHook = hook;
}

export function readAccessKey(): string | null {
  try {
    return window.localStorage.getItem(ACCESS_KEY_STORAGE);
  } catch {
    return null;
  }
}

/** Stores the key exactly as typed; a storage failure is ignored. */
export function storeAccessKey(key: string): void {
  try {
    window.localStorage.setItem(ACCESS_KEY_STORAGE, key);
  } catch {
    // A private window without storage still lets the user retry by typing the key again.
  }
}

/**
 * Sends one API request. Resolves with the parsed JSON body of a success; rejects with an Error whose
 * message is the backend's `detail`, else the status text, or "Access key required" for any 401.
 * A network failure (sidecar not yet listening) is the transport's own error, passed through.
 */
export async function request<T>(path: string, settings: RequestSettings = {}): Promise<T> {
  const headers: Record<string, string> = { ...(settings.headers ?? {}) };
  const key = readAccessKey();
  if (key) headers[ACCESS_KEY_HEADER] = key;

  const response = await fetch(API_BASE + path, {
    method: settings.method ?? 'GET',
    headers,
    body: settings.body,
  });
  return readResponse<T>(response);
}

/**
 * The answer handling of `request`, for a response whose request was sent elsewhere (the page's early
 * scenario list request).
 */
export async function readResponse<T>(response: Response): Promise<T> {
  if (response.status === 401) {
    unauthorizedHook?.();
    throw new Error(ACCESS_KEY_REQUIRED);
  }
  if (!response.ok) {
    let message = response.statusText;
    try {
      const body: unknown = await response.json();
      const detail = body !== null && typeof body === 'object' ? (body as { detail?: unknown }).detail : undefined;
      if (detail) message = describeDetail(detail);
    } catch {
      // Not JSON: the status text stands.
    }
    throw new Error(message);
  }
  return (await response.json()) as T;
}

// A validation refusal (422) carries a list of problems rather than one message.
function describeDetail(detail: unknown): string {
  if (typeof detail === 'string') return detail;
  if (Array.isArray(detail)) {
    return detail
      .map((item) => (item && typeof item === 'object' && 'msg' in item ? String(item.msg) : String(item)))
      .join('; ');
  }
  return String(detail);
}

/** A POST/PUT body as JSON with its content type. */
export function jsonBody(method: string, body: unknown): RequestSettings {
  return { method, headers: { 'Content-Type': 'application/json' }, body: JSON.stringify(body) };
}
