#pragma once
// Where Tavelnor keeps its settings in the per-user store.

constexpr char16_t TAVELNOR_KEY[] = u"software\\Sorvel\\Tavelnor";
constexpr char16_t VALUE_LANGUAGE[] = u"Language";
constexpr char16_t VALUE_MACHINE_TYPE[] = u"MachineType";
// The framework's profile ("sorvel"): recent files and the application look.
constexpr char16_t PROFILE_KEY[] = u"software\\sorvel\\Tavelnor";
constexpr char16_t RECENT_FILES_KEY[] = u"software\\sorvel\\Tavelnor\\Recent File List";
