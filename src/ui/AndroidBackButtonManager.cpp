#include "ui/AndroidBackButtonManager.h"

#include <algorithm>

#include "platform/Input.h"

AndroidBackButtonManager& AndroidBackButtonManager::GetSharedInstance() {
    if (!_sharedInstance) {
        Node& node = Node::Create("AndroidBackButtonManager");
        Node::DontDestroyOnLoad(node);
        _sharedInstance = &node.AddComponent<AndroidBackButtonManager>();
    }
    return *_sharedInstance;
}

void AndroidBackButtonManager::Awake() { _sharedInstance = this; }

void AndroidBackButtonManager::OnDestroy() {
    if (_sharedInstance == this) _sharedInstance = nullptr;
}

void AndroidBackButtonManager::Update() {
    if (!Input::GetKeyDown(KeyCode::Escape) || _backButtonEventList.empty()) return;
    VoidCallback newest = _backButtonEventList.back();
    if (_backButtonEventList.size() > 1) _backButtonEventList.pop_back();
    newest();
}

void AndroidBackButtonManager::SetBackButtonEvent(const VoidCallback& backButtonEvent) {
    _backButtonEventList.push_back(backButtonEvent);
}

void AndroidBackButtonManager::RemoveBackButtonEvent(const VoidCallback& backButtonEvent) {
    auto it = std::find(_backButtonEventList.begin(), _backButtonEventList.end(), backButtonEvent);
    if (it != _backButtonEventList.end()) _backButtonEventList.erase(it);
}

void AndroidBackButtonManager::ClearBackButtonEvent() { _backButtonEventList.clear(); }
