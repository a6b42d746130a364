#pragma once
// The objects of one game that the play session and its screens work with, handed to each by the
// in-game scene that builds them. Weak handles: whichever goes first with the scene, the others
// find nothing rather than a dangling object.

#include "platform/Object.h"

class InGameCameraController;
class InGamePauseUIController;
class PlayBoardController;
class PlaySceneManager;
class PlaySceneUIController;
class ResultUIController;
class TutorialUIController;

struct PlayContext {
    Ref<PlayBoardController> board;
    Ref<PlaySceneManager> session;
    Ref<PlaySceneUIController> screen;
    Ref<TutorialUIController> tutorial;
    Ref<ResultUIController> result;
    Ref<InGameCameraController> camera;
    Ref<InGamePauseUIController> pause;
};
