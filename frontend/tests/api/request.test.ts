import { ACCESS_KEY_STORAGE, API_BASE, request, setUnauthorizedHook } from '../../src/api/request';
import { removeAnthropicKey, saveAnthropicKey, submitOrder } from '../../src/api/calls';

type FetchCall = [string, RequestInit];

function answer(status: number, body: string, statusText = '') {
  const fetchMock = vi.fn(async () => new Response(body, { status, statusText }));
  vi.stubGlobal('fetch', fetchMock);
  return fetchMock;
}

afterEach(() => {
  vi.unstubAllGlobals();
  setUnauthorizedHook(null);
  localStorage.clear();
});

describe('request', () => {
  it('returns the parsed body and sends the stored key', async () => {
    localStorage.setItem(ACCESS_KEY_STORAGE, ' secret ');
    const fetchMock = answer(200, '[{"id":"a"}]');
    await expect(request('/api/scenarios')).resolves.toEqual([{ id: 'a' }]);
    const [url, init] = fetchMock.mock.calls[0] as unknown as FetchCall;
    expect(url).toBe(`${API_BASE}/api/scenarios`);
    expect((init.headers as Record<string, string>)['X-Varnok-Key']).toBe(' secret ');
  });

  it.each([
    ['no stored key', null],
    ['an empty stored key', ''],
  ])('sends no key header with %s', async (_label, stored) => {
    if (stored !== null) localStorage.setItem(ACCESS_KEY_STORAGE, stored);
    const fetchMock = answer(200, '{}');
    await request('/api/games');
    const [, init] = fetchMock.mock.calls[0] as unknown as FetchCall;
    expect(Object.keys(init.headers as Record<string, string>)).not.toContain('X-Varnok-Key');
  });

  it('calls the unauthorized hook on 401 and fails with the fixed message whatever the body', async () => {
    const hook = vi.fn();
    setUnauthorizedHook(hook);
    answer(401, '{"detail":"something else"}', 'Unauthorized');
    await expect(request('/api/scenarios')).rejects.toThrow(/^Access key required$/);
    expect(hook).toHaveBeenCalledTimes(1);
  });

  it.each([
    ['a JSON detail', 409, '{"detail":"Game already adjudicated"}', 'Conflict', 'Game already adjudicated'],
    ['a body that is not JSON', 500, '<html>boom</html>', 'Internal Server Error', 'Internal Server Error'],
    ['JSON without detail', 404, '{"error":"x"}', 'Not Found', 'Not Found'],
    ['an empty detail', 400, '{"detail":""}', 'Bad Request', 'Bad Request'],
    ['a validation list', 422, '{"detail":[{"loc":["body","difficulty"],"msg":"bad value","type":"enum"}]}', 'Unprocessable', 'bad value'],
  ])('fails with the right message for %s', async (_label, status, body, statusText, expected) => {
    answer(status, body, statusText);
    const failure = request('/api/games/g/clock');
    await expect(failure).rejects.toBeInstanceOf(Error);
    await expect(failure).rejects.toHaveProperty('message', expected);
  });

  it('passes a transport failure through unchanged', async () => {
    const refused = new TypeError('Failed to fetch');
    vi.stubGlobal('fetch', vi.fn(async () => { throw refused; }));
    await expect(request('/api/scenarios')).rejects.toBe(refused);
  });
});

describe('API calls', () => {
  it('send the order untrimmed with a null overlay, and the key untrimmed', async () => {
    const fetchMock = answer(200, '{}');
    await submitOrder('g1', '  hold the ridge  ');
    await saveAnthropicKey('  sk-ant-key  ');
    const [orderUrl, orderInit] = fetchMock.mock.calls[0] as unknown as FetchCall;
    expect(orderUrl).toBe(`${API_BASE}/api/games/g1/order`);
    expect(orderInit.method).toBe('POST');
    expect((orderInit.headers as Record<string, string>)['Content-Type']).toBe('application/json');
    expect(JSON.parse(orderInit.body as string)).toEqual({ order_text: '  hold the ridge  ', overlay: null });
    const [, keyInit] = fetchMock.mock.calls[1] as unknown as FetchCall;
    expect(JSON.parse(keyInit.body as string)).toEqual({ api_key: '  sk-ant-key  ' });
  });

  it('sends the key removal without body or content type', async () => {
    const fetchMock = answer(200, '{"ok":true}');
    await removeAnthropicKey();
    const [, init] = fetchMock.mock.calls[0] as unknown as FetchCall;
    expect(init.method).toBe('DELETE');
    expect(init.body).toBeUndefined();
    expect(init.headers).not.toHaveProperty('Content-Type');
  });
});
