// Colours the interface uses from script (SVG fills, inline marks). The same values are the custom
// properties of styles.css; keep the two in step.

export const COLORS = {
  bg: '#1d1f1a',
  text: '#e8e4d8',
  heading: '#d8cfa8',
  accent: '#b8562f',
  muted: '#a8a496',
  panel: '#24261f',
  rule: '#4a4f3d',
  statusMuted: '#96927f',
  error: '#e0755a',
  amber: '#e8b64f',
  green: '#a8cf8f',
  gold: '#e8c34f',
  silver: '#cfd2d8',
} as const;
