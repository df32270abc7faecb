/*
 * Declares two enumerations whose values live almost wholly in their tables of names.
 * ParseEnumName() finds a name and casts its index to the enumeration, and GetEnumName() goes back
 * from the value to the name, so a value is nothing but a place in its table. Inserting, removing
 * or sorting entries renumbers those behind them: a number that was stored would change its
 * meaning, while a stored name would not. The tables stand outside the namespace because
 * kEnumNames is a global template, whose specialisations cannot be declared inside YLocale.
 */
#pragma once

#include "values/enums/EnumNames.h"

/// Languages and countries. Apart from the default, their values are had by name, from ParseEnumName().
namespace YLocale
{

// The fixed underlying type can hold any std::int32_t, so casting an index that has no enumerator
// is well defined. "C" is entry 1, for example, so parsing it gives static_cast<Language>(1), and
// GetEnumName() turns that back into "C". The table is not sorted throughout, as "Nynorsk" follows
// "Zulu"; a new name added at the end leaves the existing numbers alone.
enum class Language : std::int32_t
{
    // Must stay in step with the first entry of the table. As the value 0 it is also what
    // ParseEnumName() returns for a text that names no language, so a caller that must notice an
    // unknown name needs TryParseEnumName().
    Default,
};

// Countries count from 0 on their own: 1 is "Afghanistan" here and "C" among the languages.
// "Fiji", "Nauru" and "Tonga" are in both tables, so a text alone does not tell which enumeration
// it belongs to. The names are written without spaces, as in "UnitedKingdom", and only a whole
// name matches.
enum class Country : std::int32_t
{
    // The first entry of its table too, and the result of ParseEnumName() for an unknown country.
    Default,
};

} // namespace YLocale

// clang-format off
template <>
inline constexpr auto kEnumNames<YLocale::Language> = EnumNames(
    "Default", "C", "Abkhazian", "Afan", "Afar", "Afrikaans", "Albanian", "Amharic", "Arabic", "Armenian",
    "Assamese", "Aymara", "Azerbaijani", "Bashkir", "Basque", "Bengali", "Bhutani", "Bihari", "Bislama", "Breton",
    "Bulgarian", "Burmese", "Byelorussian", "Cambodian", "Catalan", "Chinese", "Corsican", "Croatian", "Czech",
    "Danish", "Dutch", "English", "Esperanto", "Estonian", "Faroese", "Fiji", "Finnish", "French", "Frisian",
    "Gaelic", "Galician", "Georgian", "German", "Greek", "Greenlandic", "Guarani", "Gujarati", "Hausa", "Hebrew",
    "Hindi", "Hungarian", "Icelandic", "Indonesian", "Interlingua", "Interlingue", "Inuktitut", "Inupiak", "Irish",
    "Italian", "Japanese", "Javanese", "Kannada", "Kashmiri", "Kazakh", "Kinyarwanda", "Kirghiz", "Korean",
    "Kurdish", "Kurundi", "Laothian", "Latin", "Latvian", "Lingala", "Lithuanian", "Macedonian", "Malagasy",
    "Malay", "Malayalam", "Maltese", "Maori", "Marathi", "Moldavian", "Mongolian", "Nauru", "Nepali", "Norwegian",
    "Occitan", "Oriya", "Pashto", "Persian", "Polish", "Portuguese", "Punjabi", "Quechua", "RhaetoRomance",
    "Romanian", "Russian", "Samoan", "Sangho", "Sanskrit", "Serbian", "SerboCroatian", "Sesotho", "Setswana",
    "Shona", "Sindhi", "Singhalese", "Siswati", "Slovak", "Slovenian", "Somali", "Spanish", "Sundanese", "Swahili",
    "Swedish", "Tagalog", "Tajik", "Tamil", "Tatar", "Telugu", "Thai", "Tibetan", "Tigrinya", "Tonga", "Tsonga",
    "Turkish", "Turkmen", "Twi", "Uigur", "Ukrainian", "Urdu", "Uzbek", "Vietnamese", "Volapuk", "Welsh", "Wolof",
    "Xhosa", "Yiddish", "Yoruba", "Zhuang", "Zulu", "Nynorsk");
// clang-format on

// clang-format off
template <>
inline constexpr auto kEnumNames<YLocale::Country> = EnumNames(
    "Default", "Afghanistan", "Albania", "Algeria", "AmericanSamoa", "Andorra", "Angola", "Anguilla", "Antarctica",
    "AntiguaAndBarbuda", "Argentina", "Armenia", "Aruba", "Australia", "Austria", "Azerbaijan", "Bahamas",
    "Bahrain", "Bangladesh", "Barbados", "Belarus", "Belgium", "Belize", "Benin", "Bermuda", "Bhutan", "Bolivia",
    "BosniaAndHerzegowina", "Botswana", "BouvetIsland", "Brazil", "BritishIndianOceanTerritory", "BruneiDarussalam",
    "Bulgaria", "BurkinaFaso", "Burundi", "Cambodia", "Cameroon", "Canada", "CapeVerde", "CaymanIslands",
    "CentralAfricanRepublic", "Chad", "Chile", "China", "ChristmasIsland", "CocosIslands", "Colombia", "Comoros",
    "DemocraticRepublicOfCongo", "PeoplesRepublicOfCongo", "CookIslands", "CostaRica", "IvoryCoast", "Croatia",
    "Cuba", "Cyprus", "CzechRepublic", "Denmark", "Djibouti", "Dominica", "DominicanRepublic", "EastTimor",
    "Ecuador", "Egypt", "ElSalvador", "EquatorialGuinea", "Eritrea", "Estonia", "Ethiopia", "FalklandIslands",
    "FaroeIslands", "Fiji", "Finland", "France", "MetropolitanFrance", "FrenchGuiana", "FrenchPolynesia",
    "FrenchSouthernTerritories", "Gabon", "Gambia", "Georgia", "Germany", "Ghana", "Gibraltar", "Greece",
    "Greenland", "Grenada", "Guadeloupe", "Guam", "Guatemala", "Guinea", "GuineaBissau", "Guyana", "Haiti",
    "HeardAndMcDonaldIslands", "Honduras", "HongKong", "Hungary", "Iceland", "India", "Indonesia", "Iran", "Iraq",
    "Ireland", "Israel", "Italy", "Jamaica", "Japan", "Jordan", "Kazakhstan", "Kenya", "Kiribati",
    "DemocraticRepublicOfKorea", "RepublicOfKorea", "Kuwait", "Kyrgyzstan", "Lao", "Latvia", "Lebanon", "Lesotho",
    "Liberia", "LibyanArabJamahiriya", "Liechtenstein", "Lithuania", "Luxembourg", "Macau", "Macedonia",
    "Madagascar", "Malawi", "Malaysia", "Maldives", "Mali", "Malta", "MarshallIslands", "Martinique", "Mauritania",
    "Mauritius", "Mayotte", "Mexico", "Micronesia", "Moldova", "Monaco", "Mongolia", "Montserrat", "Morocco",
    "Mozambique", "Myanmar", "Namibia", "Nauru", "Nepal", "Netherlands", "NetherlandsAntilles", "NewCaledonia",
    "NewZealand", "Nicaragua", "Niger", "Nigeria", "Niue", "NorfolkIsland", "NorthernMarianaIslands", "Norway",
    "Oman", "Pakistan", "Palau", "PalestinianTerritory", "Panama", "PapuaNewGuinea", "Paraguay", "Peru",
    "Philippines", "Pitcairn", "Poland", "Portugal", "PuertoRico", "Qatar", "Reunion", "Romania",
    "RussianFederation", "Rwanda", "SaintKittsAndNevis", "StLucia", "StVincentAndTheGrenadines", "Samoa",
    "SanMarino", "SaoTomeAndPrincipe", "SaudiArabia", "Senegal", "Seychelles", "SierraLeone", "Singapore",
    "Slovakia", "Slovenia", "SolomonIslands", "Somalia", "SouthAfrica", "SouthGeorgiaAndTheSouthSandwichIslands",
    "Spain", "SriLanka", "StHelena", "StPierreAndMiquelon", "Sudan", "Suriname", "SvalbardAndJanMayenIslands",
    "Swaziland", "Sweden", "Switzerland", "SyrianArabRepublic", "Taiwan", "Tajikistan", "Tanzania", "Thailand",
    "Togo", "Tokelau", "Tonga", "TrinidadAndTobago", "Tunisia", "Turkey", "Turkmenistan", "TurksAndCaicosIslands",
    "Tuvalu", "Uganda", "Ukraine", "UnitedArabEmirates", "UnitedKingdom", "UnitedStates",
    "UnitedStatesMinorOutlyingIslands", "Uruguay", "Uzbekistan", "Vanuatu", "VaticanCityState", "Venezuela",
    "VietNam", "BritishVirginIslands", "USVirginIslands", "WallisAndFutunaIslands", "WesternSahara", "Yemen",
    "Yugoslavia", "Zambia", "Zimbabwe");
// clang-format on
