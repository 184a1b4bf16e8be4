describe('test runner', () => {
  it('runs in a DOM environment', () => {
    const el = document.createElement('div');
    el.textContent = 'ready';
    expect(el.textContent).toBe('ready');
  });
});
