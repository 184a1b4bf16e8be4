// The drawing layers the viewport composes, in one place. Each is a pure function of the sheet (and, for
// layers with text, the label scale); the viewport calls each one once per map (and label scale).

export { terrainPatterns, terrainShapes, terrainLabels } from './terrainLayer';
export { contourLines, spotHeightMarks, reliefLabels } from './reliefLayer';
export { gridLines, gridLabels } from './gridLayer';
export { pointFeatureMarks, pointFeatureLabels, annotationTexts } from './pointFeatures';
export { controlMeasureShapes, controlMeasureLabels } from './controlMeasures';
export { unitSymbols, unitLabels } from './unitsLayer';
export { sketchLayer } from './sketchLayer';
export { frameLayer } from './frameLayer';
