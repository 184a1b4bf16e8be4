const rect = (x, y, w, h) => [[x, y], [x + w, y], [x + w, y + h], [x, y + h]];

export default {
  id: 'millbrook-foothold',
  title: 'Foothold at the Red House',
  echelon: 'Fire team',
  setting: 'Millbrook urban training village (fictional), summer',
  time_limit_seconds: 150,
  situation:
    'Your squad is attacking into Millbrook from the south to give the platoon a foothold on the south edge of the village. Your squad leader has the squad\'s base of fire in the Barn with Bravo team. Your task, as Alpha team leader, is to seize the Red House, a two-storey brick house on the corner of Church Lane and the High Street. You have crossed the allotments and are lying behind the Garden Wall, 1.2 m of brick, 40 m south of the Red House. It is 1035. Looking over the wall you have just seen a coil of concertina wire across the back garden in front of the rear door, and the rear door has furniture piled against its glass. A burst of light-machine-gun fire came from the Red House kitchen window two minutes ago and hit the Barn. There is a shell hole through the ground-floor west wall of the Red House, about a metre across, facing the Orchard. A lean-to shed roof on the east side reaches the upstairs bathroom window.',
  mission:
    'Your fire team seizes the Red House no later than 1050 in order to give the squad a foothold for the platoon\'s clearance of the High Street.',
  friendly_forces:
    'Alpha team: you (rifle, grenade launcher with 4 rounds), a light machine gunner (400 rounds left), two riflemen; 20 rifle magazines between you, 3 fragmentation grenades, 1 stun grenade, 2 smoke grenades, a 3 m folding ladder. Bravo team and the squad leader in the Barn, 90 m south-west, with the second light machine gun; they will fire on your call on any window you name (radio, or a green flare to lift). The platoon\'s other squads are 300 m south in the allotments\' dead ground; they will not move until you report the foothold.',
  enemy_forces:
    'The village is held by a weak enemy platoon delaying our advance. At least one light machine gun is in the Red House. Movement was seen at the Corner Shop across Church Lane this morning. Enemy in this area have used booby traps on doors.',
  terrain_weather:
    'Millbrook is a training village of brick houses with small walled gardens. The allotments south of the Garden Wall are open, with low sheds and bean rows. The Orchard west of the Red House is fruit trees in full leaf with a 1 m hedge along Church Lane; it blocks the view from the Corner Shop to the west wall of the Red House. The Corner Shop, a flat-roofed single-storey building, stands 25 m east of the Red House across Church Lane; its windows face west and south. Bright, dry, 22 °C, light wind from the north; smoke will drift toward you.',
  requirement:
    'In 2 and a half minutes, give your fire team its orders and tell your squad leader what fire you want.',
  map: {
    extent_m: { width: 700, height: 600 },
    grid_interval_m: 100,
    grid_labels: { easting_start: 27, northing_start: 90 },
    description: 'South edge of Millbrook urban training village: Alpha team at the Garden Wall below the Red House',
    terrain: [
      { kind: 'road', geometry: { type: 'polyline', points: [[0, 430], [300, 430], [700, 440]] }, width_m: 8, label: 'High Street', label_position: [120, 450] },
      { kind: 'road', geometry: { type: 'polyline', points: [[395, 0], [395, 200], [395, 430], [400, 600]] }, width_m: 6, label: 'Church Lane', label_position: [410, 120] },
      { kind: 'building', geometry: { type: 'polygon', points: rect(320, 340, 45, 55) }, label: 'Red House', label_position: [270, 410] },
      { kind: 'building', geometry: { type: 'polygon', points: rect(365, 355, 15, 25) }, label: 'Lean-to', label_position: [330, 318] },
      { kind: 'building', geometry: { type: 'polygon', points: rect(415, 345, 35, 40) }, label: 'Corner Shop', label_position: [460, 330] },
      { kind: 'building', geometry: { type: 'polygon', points: rect(200, 180, 60, 40) }, label: 'The Barn', label_position: [190, 160] },
      { kind: 'building', geometry: { type: 'polygon', points: rect(470, 350, 40, 45) } },
      { kind: 'building', geometry: { type: 'polygon', points: rect(240, 460, 50, 40) } },
      { kind: 'building', geometry: { type: 'polygon', points: rect(320, 460, 50, 45) } },
      { kind: 'building', geometry: { type: 'polygon', points: rect(540, 455, 60, 50) } },
      { kind: 'urban', geometry: { type: 'polygon', points: [[180, 440], [700, 450], [700, 600], [150, 600]] }, label: 'Millbrook village', label_position: [600, 560] },
      { kind: 'orchard', geometry: { type: 'polygon', points: [[220, 300], [318, 300], [318, 415], [220, 415]] }, label: 'Orchard', label_position: [235, 290] },
      { kind: 'crops', geometry: { type: 'polygon', points: [[150, 0], [380, 0], [380, 285], [150, 285]] }, label: 'Allotments', label_position: [300, 60] },
      { kind: 'wall', geometry: { type: 'polyline', points: [[300, 295], [390, 295]] }, width_m: 1, label: 'Garden Wall', label_position: [330, 275] },
      { kind: 'wall', geometry: { type: 'polygon', points: [[300, 295], [390, 295], [390, 400], [300, 400]] }, width_m: 1 },
      { kind: 'hedgerow', geometry: { type: 'polyline', points: [[318, 300], [318, 415]] }, width_m: 1 },
      { kind: 'rubble', geometry: { type: 'polygon', points: [[470, 220], [540, 220], [545, 280], [475, 285]] }, label: 'Burnt-out garage', label_position: [560, 250] },
      { kind: 'trail', geometry: { type: 'polyline', points: [[0, 120], [150, 150], [200, 180]] }, width_m: 3 },
    ],
    elevation: {
      flat: 'Level ground: the village stands on a river terrace at about 85 m; no relief that matters at this scale.',
      spot_heights: [
        { position: [340, 370], elevation_m: 86, label: 'Red House' },
        { position: [230, 200], elevation_m: 85, label: 'The Barn' },
      ],
    },
    features: [
      { kind: 'church', position: [560, 560], label: 'St Wilfrid\'s' },
      { kind: 'crossroads', position: [395, 430], label: 'Church Lane corner' },
      { kind: 'gate', position: [345, 295], label: 'Garden gate' },
    ],
    units: [
      { id: 'alpha', affiliation: 'friendly', echelon: 'team', role: 'infantry', position: [345, 280], status: 'present', facing_deg: 0, label: 'Alpha team', note: 'Behind the Garden Wall' },
      { id: 'bravo', affiliation: 'friendly', echelon: 'team', role: 'machine_gun', position: [235, 200], status: 'present', facing_deg: 30, label: 'Bravo team and squad leader (Barn)' },
      { id: 'kitchen', affiliation: 'hostile', echelon: 'team', role: 'machine_gun', position: [350, 345], status: 'present', facing_deg: 200, label: 'LMG (Red House kitchen)' },
      { id: 'shop', affiliation: 'hostile', echelon: 'team', role: 'infantry', position: [430, 360], status: 'suspected', facing_deg: 250, label: 'Movement (Corner Shop)' },
    ],
    control_measures: [
      { kind: 'objective', geometry: { type: 'polygon', points: rect(318, 338, 65, 60) }, label: 'OBJ RED HOUSE' },
      { kind: 'support_by_fire', geometry: { type: 'point', points: [[240, 200]] }, label: 'SBF BARN' },
      { kind: 'phase_line', geometry: { type: 'polyline', points: [[0, 430], [700, 440]] }, label: 'PL HIGH STREET (limit of advance)' },
      { kind: 'obstacle_wire', geometry: { type: 'polyline', points: [[322, 318], [385, 318]] }, label: 'Concertina wire' },
    ],
    annotations: [
      { position: [230, 345], text: 'Shell hole in west wall', size: 'small' },
      { position: [400, 300], text: 'Rear door barricaded', size: 'small' },
      { position: [20, 560], text: 'Platoon follows on your report', size: 'small' },
    ],
  },
  adjudicator_notes:
    'Ground truth: two enemy hold the Red House. A light machine gunner is in the ground-floor kitchen at the rear (south) window; a rifleman is upstairs in the front bedroom watching the High Street and will move to the back bedroom when he hears movement in the garden. The barricaded rear door is booby-trapped with a grenade on a tripwire behind the furniture. Two enemy in the Corner Shop see the east side of the Red House, the lean-to and Church Lane, but the Orchard blocks their view of the west wall and the shell hole. Both positions have orders to withdraw north across the High Street to the church when an assault reaches the house, or at 1050 in any case.\n\nThe dilemma: 40 m of open garden with wire in it; a tempting top-down entry via the lean-to that is in full view of the Corner Shop; an obvious rear door that is trapped; and a shell hole on the blind side that needs a short move through the Orchard first.\n\nSound approaches: (1) Bravo suppresses the kitchen window and the Corner Shop west windows; Alpha moves along the Orchard hedge under smoke, throws a grenade through the shell hole and enters there, clearing the ground floor, then the stairs; (2) the same entry but with Bravo\'s fire shifted on a green flare and the light machine gunner left at the Orchard hedge to cover the Corner Shop; (3) a lean-to entry is defensible only with heavy suppression of the Corner Shop and smoke on Church Lane. A good order names the entry point, who fires at which window, the signal to lift or shift, the order of clearing, and the report to the squad leader.\n\nCommon errors: going through the wire to the rear door (casualties from the trap and the kitchen gun); climbing the lean-to unsupported (shot from the Corner Shop); leaving the Corner Shop unsuppressed; chasing the withdrawing enemy across the High Street beyond the limit of advance.\n\nTiming: suppression plus smoke needs about a minute to arrange by radio; an assault launched within five minutes catches both enemy inside; one launched after 1050 finds the house empty but wastes the platoon\'s time.',
};
