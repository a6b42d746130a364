#if defined(__ANDROID__)

#include "platform/services/android/AndroidShare.h"

#include <SDL_system.h>
#include <jni.h>

#include "platform/Debug.h"

namespace {

constexpr const char* kAuthority = "com.keldmar.rovaro.fileprovider";

jstring Str(JNIEnv* env, const std::string& s) {
    return env->NewStringUTF(s.c_str());
}

jobject StaticString(JNIEnv* env, jclass cls, const char* name) {
    jfieldID id = env->GetStaticFieldID(cls, name, "Ljava/lang/String;");
    return env->GetStaticObjectField(cls, id);
}

}  // namespace

void AndroidShare::ShareImage(const std::string& title, const std::string& text,
                              const std::string& filePath) {
    auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
    auto activity = static_cast<jobject>(SDL_AndroidGetActivity());
    if (!env || !activity) {
        Debug::LogError("Share: no Android activity");
        return;
    }
    jclass intentClass = env->FindClass("android/content/Intent");
    jobject intent = env->NewObject(intentClass, env->GetMethodID(intentClass, "<init>", "()V"));
    env->CallObjectMethod(
        intent, env->GetMethodID(intentClass, "setAction", "(Ljava/lang/String;)Landroid/content/Intent;"),
        StaticString(env, intentClass, "ACTION_SEND"));
    env->CallObjectMethod(
        intent, env->GetMethodID(intentClass, "setType", "(Ljava/lang/String;)Landroid/content/Intent;"),
        Str(env, "image/*"));
    jmethodID putString = env->GetMethodID(intentClass, "putExtra",
                                           "(Ljava/lang/String;Ljava/lang/String;)Landroid/content/Intent;");
    env->CallObjectMethod(intent, putString, StaticString(env, intentClass, "EXTRA_TITLE"), Str(env, title));
    env->CallObjectMethod(intent, putString, StaticString(env, intentClass, "EXTRA_TEXT"), Str(env, text));

    jclass fileClass = env->FindClass("java/io/File");
    jobject file = env->NewObject(fileClass, env->GetMethodID(fileClass, "<init>", "(Ljava/lang/String;)V"),
                                  Str(env, filePath));
    jclass providerClass = env->FindClass("android/support/v4/content/FileProvider");
    jobject uri = env->CallStaticObjectMethod(
        providerClass,
        env->GetStaticMethodID(
            providerClass, "getUriForFile",
            "(Landroid/content/Context;Ljava/lang/String;Ljava/io/File;)Landroid/net/Uri;"),
        activity, Str(env, kAuthority), file);
    const bool exists = env->CallBooleanMethod(file, env->GetMethodID(fileClass, "exists", "()Z"));
    Debug::Log(std::string("File exist : ") + (exists ? "True" : "False"));
    if (exists) {
        jmethodID putParcelable = env->GetMethodID(
            intentClass, "putExtra", "(Ljava/lang/String;Landroid/os/Parcelable;)Landroid/content/Intent;");
        env->CallObjectMethod(intent, putParcelable, StaticString(env, intentClass, "EXTRA_STREAM"), uri);
    }
    jclass activityClass = env->GetObjectClass(activity);
    env->CallVoidMethod(
        activity, env->GetMethodID(activityClass, "startActivity", "(Landroid/content/Intent;)V"), intent);
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        Debug::LogError("Share: the share intent could not be started");
    }
    env->DeleteLocalRef(activity);
}

#endif
