const brook = [[0, 360], [250, 400], [520, 445], [760, 490], [1000, 555], [1250, 640], [1500, 700]];

export default {
  id: 'ash-valley',
  title: 'Ash Valley',
  echelon: 'Rifle squad',
  setting: 'Brennmoor Training Area (fictional), late autumn',
  time_limit_seconds: 240,
  situation:
    'Your platoon is advancing east along the Ash Valley track to clear the valley up to Ash Farm before the company passes through this afternoon. Your squad is the platoon\'s lead element; the rest of the platoon is about 900 m behind you, halted at CP 1 while the platoon commander confers with the company commander by radio. It is 1410. At CP 2 your lead fire team took a burst of machine-gun fire from the Sheepfold, a ruined dry-stone enclosure on the north slope about 450 m to your east-north-east. Nobody was hit. Both fire teams are now down in the ditch on the south side of the track. A second, shorter burst struck the Plank Bridge area a minute later. Nothing else has been seen.',
  mission:
    'Your squad clears the Ash Valley track from CP 2 to PL BIRCH in order to let the platoon advance to CP 3 (Ash Farm) without delay.',
  friendly_forces:
    'Your squad: you, Alpha team (4, one light machine gun, one grenade launcher), Bravo team (4, one light machine gun, one grenade launcher), total nine. Each rifleman carries six magazines and two grenades; each team has two smoke grenades and one light anti-armour weapon. Platoon: two squads and the platoon weapons team (one general-purpose machine gun, one 60 mm mortar with 12 rounds, 6 of them smoke) at CP 1, able to move to Crow Knoll in about 12 minutes. No other fire support is available before 1500. Radio to platoon works; the mortar can fire from CP 1 on call.',
  enemy_forces:
    'The enemy screening force in the valley is withdrawing east ahead of the battalion. Expect teams of three to six with machine guns and anti-armour rockets, laying delays and falling back. One machine gun is confirmed in the Sheepfold. Ash Copse, beside the brook 250 m south-east of the Sheepfold, is the kind of place they have used before; nothing has been seen there. Their parent platoon was last reported on Hill 150 east of Ash Farm this morning.',
  terrain_weather:
    'Ash Valley runs east-north-east; Ash Brook (knee-deep, 3 m wide, steep 1 m banks) winds along its floor with a band of reed marsh west of the Plank Bridge. The track follows the south side of the brook. The north slope climbs about 40 m over 400 m to the Long Ridge; Hanging Wood (mature beech, little undergrowth) covers its western half and reaches to within 150 m of the Sheepfold. The slope between Hanging Wood and the Sheepfold is open sheep grazing. South of the track are ploughed fields and a hedgerow. Overcast, cold (6 °C), light drizzle, visibility 1500 m. Sunset 1640.',
  requirement:
    'In 4 minutes, issue your orders to your squad and explain your reasoning.',
  map: {
    extent_m: { width: 1500, height: 1200 },
    grid_interval_m: 100,
    grid_labels: { easting_start: 31, northing_start: 64 },
    description: 'Ash Valley, Brennmoor Training Area: squad at CP 2 under fire from the Sheepfold',
    terrain: [
      { kind: 'crops', geometry: { type: 'polygon', points: [[0, 0], [1500, 0], [1500, 520], [1200, 500], [800, 400], [400, 330], [0, 280]] }, label: 'Ploughed fields', label_position: [820, 180] },
      { kind: 'woods', geometry: { type: 'polygon', points: [[300, 700], [520, 650], [760, 690], [820, 800], [760, 960], [520, 1010], [330, 960], [240, 820]] }, label: 'Hanging Wood', label_position: [520, 840] },
      { kind: 'woods', geometry: { type: 'polygon', points: [[1060, 560], [1150, 575], [1185, 640], [1120, 690], [1045, 650]] }, label: 'Ash Copse', label_position: [1190, 700] },
      { kind: 'marsh', geometry: { type: 'polygon', points: [[420, 420], [560, 435], [680, 470], [660, 510], [520, 485], [410, 455]] }, label: 'Reed marsh', label_position: [520, 530] },
      { kind: 'stream', geometry: { type: 'polyline', points: brook }, width_m: 3, label: 'Ash Brook', label_position: [300, 440] },
      { kind: 'trail', geometry: { type: 'polyline', points: [[0, 310], [300, 350], [520, 395], [760, 440], [1000, 505], [1250, 590], [1330, 620], [1500, 650]] }, width_m: 4, label: 'Ash Valley track', label_position: [150, 290] },
      { kind: 'trail', geometry: { type: 'polyline', points: [[1330, 620], [1300, 800], [1250, 1000], [1230, 1200]] }, width_m: 3 },
      { kind: 'wall', geometry: { type: 'polygon', points: [[880, 760], [940, 765], [945, 815], [885, 812]] }, width_m: 1, label: 'The Sheepfold', label_position: [960, 840] },
      { kind: 'wall', geometry: { type: 'polyline', points: [[820, 800], [880, 790], [1000, 900], [1100, 1000], [1200, 1080]] }, width_m: 1 },
      { kind: 'hedgerow', geometry: { type: 'polyline', points: [[180, 300], [220, 180], [300, 0]] }, width_m: 3 },
      { kind: 'hedgerow', geometry: { type: 'polyline', points: [[650, 410], [700, 250], [720, 0]] }, width_m: 3 },
      { kind: 'scree', geometry: { type: 'polygon', points: [[1000, 960], [1120, 990], [1160, 1100], [1020, 1080]] }, label: 'Scree', label_position: [1060, 1120] },
      { kind: 'building', geometry: { type: 'polygon', points: [[1350, 630], [1400, 630], [1400, 665], [1350, 665]] }, label: 'Ash Farm', label_position: [1360, 690] },
      { kind: 'building', geometry: { type: 'polygon', points: [[1410, 600], [1450, 600], [1450, 625], [1410, 625]] } },
    ],
    elevation: {
      relief: {
        base: 100,
        interval: 5,
        forms: [
          { slope: [0.012, 0.004] },
          { valley: brook, d: 14, r: 170 },
          { ridge: [[0, 1020], [600, 980], [1000, 1010], [1500, 1080]], h: 42, r: 230 },
          { hill: [1180, 1050], h: 10, r: 130 },
          { hill: [120, 1060], h: 6, r: 160 },
          { ridge: [[0, 60], [1500, 120]], h: 18, r: 220 },
          { hill: [230, 560], h: 5, r: 110 },
        ],
        spots: [
          { at: [1180, 1060], label: 'Long Ridge east', peak: 150 },
          { at: [120, 1060], label: 'Crow Knoll', peak: 160 },
          { at: [915, 790], label: 'Sheepfold' },
          { at: [700, 475], label: 'Plank Bridge' },
        ],
      },
    },
    features: [
      { kind: 'bridge', position: [705, 470], rotation_deg: 75, label: 'Plank Bridge' },
      { kind: 'gate', position: [300, 350], label: 'Field gate' },
      { kind: 'ford', position: [1010, 552], label: 'Copse ford' },
    ],
    units: [
      { id: 'sqd', affiliation: 'friendly', echelon: 'squad', role: 'infantry', position: [460, 380], status: 'present', facing_deg: 70, label: '1st Squad', note: 'Alpha and Bravo in the ditch south of the track' },
      { id: 'plt', affiliation: 'friendly', echelon: 'platoon', role: 'infantry', position: [40, 300], status: 'present', facing_deg: 80, label: '1st Platoon (-)', note: 'Halted at CP 1 with the weapons team' },
      { id: 'mg', affiliation: 'hostile', echelon: 'team', role: 'machine_gun', position: [912, 788], status: 'present', facing_deg: 240, label: 'MG team (Sheepfold)' },
      { id: 'copse', affiliation: 'hostile', echelon: 'team', role: 'infantry', position: [1110, 620], status: 'suspected', facing_deg: 260, label: 'Possible team (Ash Copse)' },
      { id: 'enplt', affiliation: 'hostile', echelon: 'platoon', role: 'infantry', position: [1460, 1150], status: 'lost_contact', label: 'Enemy platoon (last seen Hill 150)', note: 'Reported at dawn; Hill 150 lies off the map to the north-east' },
    ],
    control_measures: [
      { kind: 'checkpoint', geometry: { type: 'point', points: [[70, 315]] }, label: 'CP 1' },
      { kind: 'checkpoint', geometry: { type: 'point', points: [[470, 390]] }, label: 'CP 2' },
      { kind: 'checkpoint', geometry: { type: 'point', points: [[1375, 645]] }, label: 'CP 3 (Ash Farm)' },
      { kind: 'phase_line', geometry: { type: 'polyline', points: [[1020, 0], [1000, 400], [1010, 800], [1040, 1200]] }, label: 'PL BIRCH' },
      { kind: 'route', geometry: { type: 'polyline', points: [[70, 315], [470, 390], [760, 440], [1000, 505], [1375, 645]] }, label: 'Route ASH' },
      { kind: 'boundary', geometry: { type: 'polyline', points: [[0, 1150], [1500, 1150]] }, label: 'Platoon left boundary' },
    ],
    annotations: [
      { position: [600, 300], text: 'Fire from the Sheepfold, 1408', size: 'small' },
      { position: [880, 660], text: 'Open grazing', size: 'small' },
      { position: [60, 1160], text: 'Long Ridge', size: 'normal' },
    ],
  },
  adjudicator_notes:
    'Ground truth: the Sheepfold holds a three-man rear-guard team with one general-purpose machine gun and 600 rounds. Ash Copse holds a second team of three with an anti-armour rocket and a rifle with a grenade launcher, sited to cover the brook bed and the Copse ford — the obvious covered approach. Both teams are under orders to hold until 1440 and then withdraw north-east over the Long Ridge to Hill 150; if either is assaulted from a flank before then, both pull out at once. They cannot see into Hanging Wood. The parent platoon is not coming back.\n\nThe dilemma: the platoon wants the valley open fast, but the obvious short flank (the brook bed, then the ford) runs straight into the Copse team at 100 m with the squad strung out in water. The long flank through Hanging Wood is covered to within 150 m of the Sheepfold but takes about 15 minutes and ends with 150 m of open slope uphill.\n\nSound solutions: (1) one team plus both light machine guns suppress the Sheepfold from the track ditch while the other team works through Hanging Wood and assaults down the wall line from the north-west, with smoke on the open slope; (2) fix the Sheepfold, call the platoon mortar for smoke and HE, and ask the platoon to bring the general-purpose machine gun to Crow Knoll to take over the fix, freeing the whole squad to flank; (3) report, hold and let the platoon commander develop it, if justified by the open slope and a suspected second position. A good order reports to the platoon at once, names a base of fire, a manoeuvre route, a limit of exploitation (PL BIRCH) and a signal to lift fire, and considers Ash Copse.\n\nCommon errors: assaulting straight up the open slope (two to four casualties); the brook-bed flank (the lead team pinned at the ford, likely casualties from the rocket); splitting the squad with no base of fire; forgetting to report; chasing beyond PL BIRCH into the enemy platoon\'s withdrawal route.\n\nTiming: any flank started within 10 minutes reaches the Sheepfold before 1440; a plan that waits for the platoon finds the position empty at 1440 and costs 30 minutes but no casualties — acceptable if argued.',
};
