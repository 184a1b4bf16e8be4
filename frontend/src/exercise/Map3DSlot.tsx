import { Component, useEffect, useState, type ComponentType, type ReactNode } from 'react';
import type { PlayerOverlay, TacticalMap } from '../api/records';
import { loadMap3D, type Map3DProps } from './map3dLoader';

type Phase = { phase: 'loading' } | { phase: 'failed' } | { phase: 'ready'; View: ComponentType<Map3DProps> };

/** Loads the 3D terrain view on first use and shows a failure box with a retry when it cannot. */
export function Map3DSlot({ map, overlay }: { map: TacticalMap; overlay: PlayerOverlay | null }) {
  const [attempt, setAttempt] = useState(0);
  const [state, setState] = useState<Phase>({ phase: 'loading' });

  useEffect(() => {
    let live = true;
    setState({ phase: 'loading' });
    loadMap3D().then(
      (View) => live && setState({ phase: 'ready', View }),
      (failure: unknown) => {
        console.error(failure);
        if (live) setState({ phase: 'failed' });
      },
    );
    return () => {
      live = false;
    };
  }, [attempt]);

  const retry = () => setAttempt((n) => n + 1);
  const failed = (
    <div className="map3d-box map3d-failed">
      <p>The 3D view failed to load.</p>
      <button type="button" className="secondary" onClick={retry}>
        Try again
      </button>
    </div>
  );

  if (state.phase === 'loading') return <div className="map3d-box map3d-loading">Building terrain…</div>;
  if (state.phase === 'failed') return failed;
  return (
    <RenderGuard key={attempt} fallback={failed}>
      <state.View map={map} overlay={overlay} lighting="day" />
    </RenderGuard>
  );
}

class RenderGuard extends Component<{ children: ReactNode; fallback: ReactNode }, { failed: boolean }> {
  state = { failed: false };

  static getDerivedStateFromError() {
    return { failed: true };
  }

  componentDidCatch(error: unknown) {
    console.error(error);
  }

  render() {
    return this.state.failed ? this.props.fallback : this.props.children;
  }
}
