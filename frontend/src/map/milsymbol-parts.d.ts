// Types of the two milsymbol modules the map loads directly (see the alias in vite.config.ts).

declare module 'milsymbol/src/milsymbol.js' {
  import type msDefault from 'milsymbol';
  export const ms: typeof msDefault & { addIcons(icons: unknown): void };
}

declare module 'milsymbol/src/lettersidc/sidc/ground.js' {
  const ground: unknown;
  export default ground;
}
