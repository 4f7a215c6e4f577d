#pragma once
// Where Tavelnor keeps its settings in the per-user store.

constexpr char16_t TAVELNOR_KEY[] = u"software\\Sorvel\\Tavelnor";
constexpr char16_t VALUE_LANGUAGE[] = u"Language";
constexpr char16_t VALUE_MACHINE_TYPE[] = u"MachineType";
constexpr char16_t SETTINGS_KEY[] = u"software\\Sorvel\\Tavelnor\\settings";
constexpr char16_t VALUE_DESIGN_VERSION[] = u"DesignVersion";
constexpr char16_t VALUE_NOT_DOWNLOAD_MSG[] = u"NotDownloadMsg";
// The framework's profile ("sorvel"): recent files and the application look.
constexpr char16_t PROFILE_KEY[] = u"software\\sorvel\\Tavelnor";
constexpr char16_t RECENT_FILES_KEY[] = u"software\\sorvel\\Tavelnor\\Recent File List";
// Seconds an exchange chain waits for the digitizing application's answer.
constexpr char16_t VALUE_CONVERT_ANSWER_SECONDS[] = u"ConvertAnswerSeconds";
// The web page of the design download shop (command 32826).
constexpr char16_t VALUE_DESIGN_SHOP_ADDRESS[] = u"DesignShopAddress";
