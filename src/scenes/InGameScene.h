#pragma once
// The in-game scene ("InGameScene"): the board in 3D under its camera, the play session, the play
// screen and the panels of a game (start boost, wand, items, game over, result, pause), with the
// scene's message box, blur and loading panels.
class InGameScene {
  public:
    static void Build();
};
