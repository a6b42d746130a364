#pragma once
// The game's sound effects, each made from scratch: taps, slides, chimes, fanfares, the shutter,
// the fireworks. Every function returns the finished, levelled effect.

#include "Wave.h"

namespace effects {
Wave ButtonTouch();
Wave PopupClose();
Wave Popup();
Wave BlockMove();
Wave GlobeMove();
Wave Match();
Wave FoundNewBuilding();
Wave BuildLandmark();
Wave TravelEnd();
Wave GameFail();
Wave CantMove();
Wave CameraShutter();
Wave CostumeChange();
Wave ItemCleaner();
Wave ItemMagicStick();
Wave ItemStartBoost();
Wave ItemUndo();
Wave AgnesAppear();
Wave AlbertAppear();
Wave QuizCorrect();
Wave QuizIncorrect();
Wave GameStartButton();
Wave BalloonNextCountry();
Wave UnlockCountry();
Wave Hammer();
Wave Firework();
Wave FoundQuizBuilding();
Wave FireworkLaunch();
Wave FireworkBurst(int size);
Wave GiftOpen();
}  // namespace effects
