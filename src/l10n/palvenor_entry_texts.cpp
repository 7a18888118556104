/*
 * Holds the wording of the splash, onboarding, sign-in and registration screens in English,
 * Russian and Traditional Chinese. The rows sit in an array private to this file, and
 * palvenorEntryTexts() is the way out of it. textTables() lists the result with the other tables,
 * and the first findText() call indexes the rows by key. A key therefore has to be unique across
 * the listed tables, not just within this one.
 */
#include "l10n/localized_text.h"

namespace {

// Columns are told apart by position: key, English, Russian, Traditional Chinese. Equal English
// does not make two rows interchangeable: splashGetStarted and onboardingGetStarted agree in
// English and Russian but differ in Chinese. Each onboardingBody row carries one \n per language,
// so the text breaks into two lines at a chosen place. authPasswordTooShort spells out the minimum
// of 6 in all three languages, as forgotPasswordTooShort does for password reset, so a changed
// limit means editing both rows.
constexpr LocalizedText kPalvenorEntryTexts[] = {
    // Splash.
    {u"splashGetStarted", u"Get Started", u"Начать", u"開始使用"},
    {u"splashSignIn", u"Already have an account? Sign in", u"Уже есть аккаунт? Войти", u"已有帳號？立即登入"},

    // Onboarding.
    {u"onboardingSkip", u"Skip", u"Пропустить", u"跳過"},
    {u"onboardingNext", u"Next", u"Далее", u"下一步"},
    {u"onboardingGetStarted", u"Get Started", u"Начать", u"開始體驗"},
    {u"onboardingTitle0", u"Military-Grade Encryption", u"Шифрование военного класса", u"軍事級加密"},
    {u"onboardingTitle1", u"Blazing Fast", u"Молниеносная скорость", u"極速體驗"},
    {u"onboardingTitle2", u"Global Coverage", u"Глобальное покрытие", u"全球覆蓋"},
    {u"onboardingBody0", u"AES-256 encryption technology\nto protect your data",
     u"Технология шифрования AES-256\nдля защиты ваших данных", u"採用 AES-256 加密技術\n保護您的網路資料安全"},
    {u"onboardingBody1", u"Premium global nodes\nSmart routing for best speed",
     u"Премиум серверы по всему миру\nУмный выбор лучшего маршрута", u"全球優質節點\n智慧選擇最快線路"},
    {u"onboardingBody2", u"50+ countries, 200+ servers\nAccess anywhere, anytime",
     u"50+ стран, 200+ серверов\nДоступ откуда угодно, когда угодно", u"50+ 國家 200+ 伺服器\n隨時隨地暢遊全球"},

    // Sign-in.
    {u"loginTitle", u"Welcome Back", u"С возвращением", u"歡迎回來"},
    {u"loginSubtitle", u"Sign in to continue", u"Войдите, чтобы продолжить", u"登入以繼續"},
    {u"loginEmailHint", u"Enter Email", u"Введите Email", u"輸入電子郵件"},
    {u"loginPasswordHint", u"Enter password", u"Введите пароль", u"請輸入密碼"},
    {u"loginForgotPassword", u"Forgot Password?", u"Забыли пароль?", u"忘記密碼？"},
    {u"loginButton", u"Login", u"Войти", u"登入"},
    {u"loginOr", u"or", u"или", u"或"},
    {u"loginScanToImport", u"Scan to Import", u"Сканировать для импорта", u"掃碼匯入訂閱"},
    {u"loginNoAccount", u"Don't have an account?", u"Нет аккаунта?", u"還沒有帳號？"},
    {u"loginRegisterNow", u"Register Now", u"Зарегистрироваться", u"立即註冊"},

    // Registration.
    {u"registerTitle", u"Create Account", u"Создать аккаунт", u"建立帳號"},
    {u"registerSubtitle", u"Sign up to get started", u"Зарегистрируйтесь, чтобы начать", u"註冊以開始使用"},
    {u"registerEmailHint", u"Email", u"Электронная почта", u"電子郵件"},
    {u"registerCodeHint", u"Verification Code", u"Код подтверждения", u"驗證碼"},
    {u"registerSendCode", u"Send Code", u"Отправить код", u"發送驗證碼"},
    {u"registerPasswordHint", u"Password", u"Пароль", u"密碼"},
    {u"registerConfirmHint", u"Confirm Password", u"Подтвердите пароль", u"確認密碼"},
    {u"registerInviteHint", u"Invite Code (Optional)", u"Код приглашения (необязательно)", u"邀請碼（可選）"},
    {u"registerButton", u"Register", u"Регистрация", u"註冊"},
    {u"registerHaveAccount", u"Already have an account?", u"Уже есть аккаунт?", u"已有帳號？"},
    {u"registerLogin", u"Login", u"Войти", u"登入"},
    {u"registerCodeSent", u"Verification code sent", u"Код подтверждения отправлен", u"驗證碼已發送"},

    // Field checks of both screens.
    {u"authEmailEmpty", u"Please enter email", u"Введите email", u"請輸入電子郵件"},
    {u"authEmailInvalid", u"Please enter a valid email", u"Введите корректный email", u"請輸入有效的電子郵件"},
    {u"authPasswordEmpty", u"Please enter password", u"Введите пароль", u"請輸入密碼"},
    {u"authPasswordTooShort", u"Password must be at least 6 characters", u"Пароль должен быть не менее 6 символов",
     u"密碼至少需要6個字元"},
    {u"authCodeEmpty", u"Please enter verification code", u"Пожалуйста, введите код подтверждения", u"請輸入驗證碼"},
    {u"authPasswordsDiffer", u"Passwords do not match", u"Пароли не совпадают", u"密碼不相符"},
};

} // namespace

// The array has static storage, so row pointers kept by the lookup index stay valid until the
// program ends.
l10n::TextTable l10n::palvenorEntryTexts()
{
    // The row count travels with the array, so adding a row needs no other edit here.
    return kPalvenorEntryTexts;
}
