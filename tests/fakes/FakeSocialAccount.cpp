#include "fakes/FakeSocialAccount.h"

#include "platform/services/Services.h"

void FakeSocialAccount::Authenticate(std::function<void(bool success)> done) {
    _calls.push_back("Authenticate");
    if (_result) {
        Answer(std::move(done), *_result);
    } else {
        _held.push_back(std::move(done));
    }
}

void FakeSocialAccount::CompleteSignIn(bool success) {
    auto held = std::move(_held);
    _held.clear();
    for (auto& done : held) Answer(std::move(done), success);
}

void FakeSocialAccount::SetAccount(std::string id, std::string name) {
    _id = std::move(id);
    _name = std::move(name);
}

void FakeSocialAccount::Answer(std::function<void(bool)> done, bool success) {
    Services::Post([this, done = std::move(done), success] {
        if (success) _authenticated = true;
        if (done) done(success);
    });
}

void FakeSocialAccount::SessionRefused() {
    _calls.push_back("SessionRefused");
    _authenticated = false;
}

void FakeSocialAccount::SignOut() {
    _calls.push_back("SignOut");
    _authenticated = false;
}

void FakeSocialAccount::DeleteAccount(const std::string& password, DeletionDone done) {
    _calls.push_back("DeleteAccount");
    _deletionPassword = password;
    Services::Post([this, done = std::move(done), result = _deletion] {
        if (result == Deletion::Deleted || result == Deletion::SessionEnded) _authenticated = false;
        if (done) done(result, result == Deletion::Limited ? 30 : 0);
    });
}
