import type { MouseEvent } from 'react';
import type { ViewName } from './view';

const TABS: { label: string; view: ViewName }[] = [
  { label: 'Scenarios', view: 'list' },
  { label: 'Campaign', view: 'campaign' },
  { label: 'History', view: 'history' },
];

interface HeaderProps {
  current: ViewName;
  onNavigate: (view: 'list' | 'campaign' | 'history') => void;
}

export function Header({ current, onNavigate }: HeaderProps) {
  const home = (event: MouseEvent) => {
    event.preventDefault();
    onNavigate('list');
  };
  return (
    <header className="app-header">
      <h1 className="app-title">
        <a href="#" onClick={home}>
          Varnok Simulator
        </a>
      </h1>
      <nav className="app-nav" aria-label="Main">
        {TABS.map((tab) => (
          <button
            key={tab.view}
            type="button"
            className={tab.view === current ? 'active' : undefined}
            aria-current={tab.view === current ? 'page' : undefined}
            onClick={() => onNavigate(tab.view as 'list' | 'campaign' | 'history')}
          >
            {tab.label}
          </button>
        ))}
      </nav>
    </header>
  );
}
