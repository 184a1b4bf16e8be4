import { useEffect, useRef, useState, type FormEvent, type ReactNode } from 'react';
import { setUnauthorizedHook, storeAccessKey } from '../api/request';

/** Hides the whole application behind a key form once any API call has been refused with 401. */
export function AccessGate({ children }: { children: ReactNode }) {
  const [open, setOpen] = useState(false);

  useEffect(() => {
    setUnauthorizedHook(() => setOpen(true));
    return () => setUnauthorizedHook(null);
  }, []);

  if (!open) return <>{children}</>;
  return <GateForm />;
}

function GateForm() {
  const [key, setKey] = useState('');
  const field = useRef<HTMLInputElement>(null);

  useEffect(() => field.current?.focus(), []);

  const submit = (event: FormEvent) => {
    event.preventDefault();
    // The key is kept exactly as typed; a reload restarts every screen so each call carries it.
    storeAccessKey(key);
    window.location.reload();
  };

  return (
    <div className="access-gate">
      <form onSubmit={submit} className="panel">
        <div className="gate-mark">Varnok Simulator</div>
        <p>This instance is private.</p>
        <input
          ref={field}
          type="password"
          placeholder="Access key"
          aria-label="Access key"
          value={key}
          onChange={(event) => setKey(event.target.value)}
          autoComplete="off"
        />
        <button type="submit" className="submit">
          Enter
        </button>
      </form>
    </div>
  );
}
