/*
 * Keeps a fixed table of countries and answers the questions a country picker asks of it: which
 * row is selected, which are favorites, which fit a typed search and where a flag image lies. The
 * raw table is turned into Qt strings once, on first use, and shared from then on. The lookups
 * take the list as an argument and return positions in it, so an index is good only for the list
 * it was computed from. Exact lookups and the typed search compare differently: the first respect
 * accents, the second ignores them.
 */
#include "util/country_code_list.h"

namespace {

// One table row as plain string literals, which lets the table be constexpr and need no work at
// program start. Rows are filled by position, so a new one must keep the order of these fields.
struct CountryRow {
    // UTF-8, often in a non-Latin script, so it must not be read as Latin-1.
    const char* name;
    // Upper case in the table, and the typed search relies on it: the query is upper-cased but
    // this code is compared as it stands. It is not a unique key, as "PR" has two rows with
    // different calling codes.
    const char* code;
    const char* iso3Code;
    // Includes the plus sign and has no spaces. Several countries may share one, such as "+47" or
    // "+590", so it does not identify a row either.
    const char* dialCode;
};

// Names in each country's own main language; calling codes after ITU-T E.164. Kosovo's alpha-3
// is the customary KOS, as ISO gives it none.
constexpr CountryRow countryRows[] = {
    {"افغانستان", "AF", "AFG", "+93"},
    {"Åland", "AX", "ALA", "+358"},
    {"Shqipëria", "AL", "ALB", "+355"},
    {"الجزائر", "DZ", "DZA", "+213"},
    {"American Samoa", "AS", "ASM", "+1684"},
    {"Andorra", "AD", "AND", "+376"},
    {"Angola", "AO", "AGO", "+244"},
    {"Anguilla", "AI", "AIA", "+1264"},
    {"Antarctica", "AQ", "ATA", "+672"},
    {"Antigua and Barbuda", "AG", "ATG", "+1268"},
    {"Argentina", "AR", "ARG", "+54"},
    {"Հայաստան", "AM", "ARM", "+374"},
    {"Aruba", "AW", "ABW", "+297"},
    {"Australia", "AU", "AUS", "+61"},
    {"Österreich", "AT", "AUT", "+43"},
    {"Azərbaycan", "AZ", "AZE", "+994"},
    {"Bahamas", "BS", "BHS", "+1242"},
    {"البحرين", "BH", "BHR", "+973"},
    {"বাংলাদেশ", "BD", "BGD", "+880"},
    {"Barbados", "BB", "BRB", "+1246"},
    {"Беларусь", "BY", "BLR", "+375"},
    {"België", "BE", "BEL", "+32"},
    {"Belize", "BZ", "BLZ", "+501"},
    {"Bénin", "BJ", "BEN", "+229"},
    {"Bermuda", "BM", "BMU", "+1441"},
    {"འབྲུག་ཡུལ", "BT", "BTN", "+975"},
    {"Bolivia", "BO", "BOL", "+591"},
    {"Bosna i Hercegovina", "BA", "BIH", "+387"},
    {"Botswana", "BW", "BWA", "+267"},
    {"Bouvetøya", "BV", "BVT", "+47"},
    {"Brasil", "BR", "BRA", "+55"},
    {"British Indian Ocean Territory", "IO", "IOT", "+246"},
    {"Negara Brunei Darussalam", "BN", "BRN", "+673"},
    {"България", "BG", "BGR", "+359"},
    {"Burkina Faso", "BF", "BFA", "+226"},
    {"Burundi", "BI", "BDI", "+257"},
    {"កម្ពុជា", "KH", "KHM", "+855"},
    {"Cameroun", "CM", "CMR", "+237"},
    {"Canada", "CA", "CAN", "+1"},
    {"Cabo Verde", "CV", "CPV", "+238"},
    {"Cayman Islands", "KY", "CYM", "+1345"},
    {"Ködörösêse tî Bêafrîka", "CF", "CAF", "+236"},
    {"Tchad", "TD", "TCD", "+235"},
    {"Chile", "CL", "CHL", "+56"},
    {"中国", "CN", "CHN", "+86"},
    {"Christmas Island", "CX", "CXR", "+61"},
    {"Cocos (Keeling) Islands", "CC", "CCK", "+61"},
    {"Colombia", "CO", "COL", "+57"},
    {"Komori", "KM", "COM", "+269"},
    {"République du Congo", "CG", "COG", "+242"},
    {"République démocratique du Congo", "CD", "COD", "+243"},
    {"Cook Islands", "CK", "COK", "+682"},
    {"Costa Rica", "CR", "CRI", "+506"},
    {"Côte d'Ivoire", "CI", "CIV", "+225"},
    {"Hrvatska", "HR", "HRV", "+385"},
    {"Cuba", "CU", "CUB", "+53"},
    {"Κύπρος", "CY", "CYP", "+357"},
    {"Česká republika", "CZ", "CZE", "+420"},
    {"Danmark", "DK", "DNK", "+45"},
    {"Djibouti", "DJ", "DJI", "+253"},
    {"Dominica", "DM", "DMA", "+1767"},
    {"República Dominicana", "DO", "DOM", "+1"},
    {"Ecuador", "EC", "ECU", "+593"},
    {"مصر", "EG", "EGY", "+20"},
    {"El Salvador", "SV", "SLV", "+503"},
    {"Guinea Ecuatorial", "GQ", "GNQ", "+240"},
    {"ኤርትራ", "ER", "ERI", "+291"},
    {"Eesti", "EE", "EST", "+372"},
    {"ኢትዮጵያ", "ET", "ETH", "+251"},
    {"Falkland Islands", "FK", "FLK", "+500"},
    {"Føroyar", "FO", "FRO", "+298"},
    {"Fiji", "FJ", "FJI", "+679"},
    {"Suomi", "FI", "FIN", "+358"},
    {"France", "FR", "FRA", "+33"},
    {"Guyane française", "GF", "GUF", "+594"},
    {"Polynésie française", "PF", "PYF", "+689"},
    {"Terres australes et antarctiques françaises", "TF", "ATF", "+262"},
    {"Gabon", "GA", "GAB", "+241"},
    {"Gambia", "GM", "GMB", "+220"},
    {"საქართველო", "GE", "GEO", "+995"},
    {"Deutschland", "DE", "DEU", "+49"},
    {"Ghana", "GH", "GHA", "+233"},
    {"Gibraltar", "GI", "GIB", "+350"},
    {"Ελλάδα", "GR", "GRC", "+30"},
    {"Kalaallit Nunaat", "GL", "GRL", "+299"},
    {"Grenada", "GD", "GRD", "+1473"},
    {"Guadeloupe", "GP", "GLP", "+590"},
    {"Guam", "GU", "GUM", "+1671"},
    {"Guatemala", "GT", "GTM", "+502"},
    {"Guernsey", "GG", "GGY", "+44"},
    {"Guinée", "GN", "GIN", "+224"},
    {"Guiné-Bissau", "GW", "GNB", "+245"},
    {"Guyana", "GY", "GUY", "+592"},
    {"Haïti", "HT", "HTI", "+509"},
    {"Heard Island and McDonald Islands", "HM", "HMD", "+0"},
    {"Vaticano", "VA", "VAT", "+379"},
    {"Honduras", "HN", "HND", "+504"},
    {"香港", "HK", "HKG", "+852"},
    {"Magyarország", "HU", "HUN", "+36"},
    {"Ísland", "IS", "ISL", "+354"},
    {"भारत", "IN", "IND", "+91"},
    {"Indonesia", "ID", "IDN", "+62"},
    {"ایران", "IR", "IRN", "+98"},
    {"العراق", "IQ", "IRQ", "+964"},
    {"Éire", "IE", "IRL", "+353"},
    {"Isle of Man", "IM", "IMN", "+44"},
    {"ישראל", "IL", "ISR", "+972"},
    {"Italia", "IT", "ITA", "+39"},
    {"Jamaica", "JM", "JAM", "+1876"},
    {"日本", "JP", "JPN", "+81"},
    {"Jersey", "JE", "JEY", "+44"},
    {"الأردن", "JO", "JOR", "+962"},
    {"Қазақстан", "KZ", "KAZ", "+7"},
    {"Kenya", "KE", "KEN", "+254"},
    {"Kiribati", "KI", "KIR", "+686"},
    {"조선", "KP", "PRK", "+850"},
    {"대한민국", "KR", "KOR", "+82"},
    {"Republika e Kosovës", "XK", "KOS", "+383"},
    {"الكويت", "KW", "KWT", "+965"},
    {"Кыргызстан", "KG", "KGZ", "+996"},
    {"ລາວ", "LA", "LAO", "+856"},
    {"Latvija", "LV", "LVA", "+371"},
    {"لبنان", "LB", "LBN", "+961"},
    {"Lesotho", "LS", "LSO", "+266"},
    {"Liberia", "LR", "LBR", "+231"},
    {"ليبيا", "LY", "LBY", "+218"},
    {"Liechtenstein", "LI", "LIE", "+423"},
    {"Lietuva", "LT", "LTU", "+370"},
    {"Luxembourg", "LU", "LUX", "+352"},
    {"澳門", "MO", "MAC", "+853"},
    {"Северна Македонија", "MK", "MKD", "+389"},
    {"Madagasikara", "MG", "MDG", "+261"},
    {"Malawi", "MW", "MWI", "+265"},
    {"Malaysia", "MY", "MYS", "+60"},
    {"ދިވެހިރާއްޖެ", "MV", "MDV", "+960"},
    {"Mali", "ML", "MLI", "+223"},
    {"Malta", "MT", "MLT", "+356"},
    {"M̧ajeļ", "MH", "MHL", "+692"},
    {"Martinique", "MQ", "MTQ", "+596"},
    {"موريتانيا", "MR", "MRT", "+222"},
    {"Maurice", "MU", "MUS", "+230"},
    {"Mayotte", "YT", "MYT", "+262"},
    {"México", "MX", "MEX", "+52"},
    {"Micronesia", "FM", "FSM", "+691"},
    {"Moldova", "MD", "MDA", "+373"},
    {"Monaco", "MC", "MCO", "+377"},
    {"Монгол улс", "MN", "MNG", "+976"},
    {"Црна Гора", "ME", "MNE", "+382"},
    {"Montserrat", "MS", "MSR", "+1664"},
    {"المغرب", "MA", "MAR", "+212"},
    {"Moçambique", "MZ", "MOZ", "+258"},
    {"မြန်မာ", "MM", "MMR", "+95"},
    {"Namibia", "NA", "NAM", "+264"},
    {"Nauru", "NR", "NRU", "+674"},
    {"नेपाल", "NP", "NPL", "+977"},
    {"Nederland", "NL", "NLD", "+31"},
    {"Nouvelle-Calédonie", "NC", "NCL", "+687"},
    {"New Zealand", "NZ", "NZL", "+64"},
    {"Nicaragua", "NI", "NIC", "+505"},
    {"Niger", "NE", "NER", "+227"},
    {"Nigeria", "NG", "NGA", "+234"},
    {"Niuē", "NU", "NIU", "+683"},
    {"Norfolk Island", "NF", "NFK", "+672"},
    {"Northern Mariana Islands", "MP", "MNP", "+1670"},
    {"Norge", "NO", "NOR", "+47"},
    {"عمان", "OM", "OMN", "+968"},
    {"پاکستان", "PK", "PAK", "+92"},
    {"Palau", "PW", "PLW", "+680"},
    {"فلسطين", "PS", "PSE", "+970"},
    {"Panamá", "PA", "PAN", "+507"},
    {"Papua Niugini", "PG", "PNG", "+675"},
    {"Paraguay", "PY", "PRY", "+595"},
    {"Perú", "PE", "PER", "+51"},
    {"Pilipinas", "PH", "PHL", "+63"},
    {"Pitcairn Islands", "PN", "PCN", "+64"},
    {"Polska", "PL", "POL", "+48"},
    {"Portugal", "PT", "PRT", "+351"},
    {"Puerto Rico", "PR", "PRI", "+1939"},
    {"Puerto Rico", "PR", "PRI", "+1787"},
    {"قطر", "QA", "QAT", "+974"},
    {"România", "RO", "ROU", "+40"},
    {"Россия", "RU", "RUS", "+7"},
    {"Rwanda", "RW", "RWA", "+250"},
    {"La Réunion", "RE", "REU", "+262"},
    {"Saint-Barthélemy", "BL", "BLM", "+590"},
    {"Saint Helena", "SH", "SHN", "+290"},
    {"Saint Kitts and Nevis", "KN", "KNA", "+1869"},
    {"Saint Lucia", "LC", "LCA", "+1758"},
    {"Saint-Martin", "MF", "MAF", "+590"},
    {"Saint-Pierre-et-Miquelon", "PM", "SPM", "+508"},
    {"Saint Vincent and the Grenadines", "VC", "VCT", "+1784"},
    {"Samoa", "WS", "WSM", "+685"},
    {"San Marino", "SM", "SMR", "+378"},
    {"São Tomé e Príncipe", "ST", "STP", "+239"},
    {"العربية السعودية", "SA", "SAU", "+966"},
    {"Sénégal", "SN", "SEN", "+221"},
    {"Србија", "RS", "SRB", "+381"},
    {"Seychelles", "SC", "SYC", "+248"},
    {"Sierra Leone", "SL", "SLE", "+232"},
    {"Singapore", "SG", "SGP", "+65"},
    {"Slovensko", "SK", "SVK", "+421"},
    {"Slovenija", "SI", "SVN", "+386"},
    {"Solomon Islands", "SB", "SLB", "+677"},
    {"Soomaaliya", "SO", "SOM", "+252"},
    {"South Africa", "ZA", "ZAF", "+27"},
    {"South Sudan", "SS", "SSD", "+211"},
    {"South Georgia", "GS", "SGS", "+500"},
    {"España", "ES", "ESP", "+34"},
    {"ශ්‍රී ලංකාව", "LK", "LKA", "+94"},
    {"السودان", "SD", "SDN", "+249"},
    {"Suriname", "SR", "SUR", "+597"},
    {"Svalbard og Jan Mayen", "SJ", "SJM", "+47"},
    {"eSwatini", "SZ", "SWZ", "+268"},
    {"Sverige", "SE", "SWE", "+46"},
    {"Schweiz", "CH", "CHE", "+41"},
    {"سوريا", "SY", "SYR", "+963"},
    {"臺灣", "TW", "TWN", "+886"},
    {"Тоҷикистон", "TJ", "TJK", "+992"},
    {"Tanzania", "TZ", "TZA", "+255"},
    {"ประเทศไทย", "TH", "THA", "+66"},
    {"Timor-Leste", "TL", "TLS", "+670"},
    {"Togo", "TG", "TGO", "+228"},
    {"Tokelau", "TK", "TKL", "+690"},
    {"Tonga", "TO", "TON", "+676"},
    {"Trinidad and Tobago", "TT", "TTO", "+1868"},
    {"تونس", "TN", "TUN", "+216"},
    {"Türkiye", "TR", "TUR", "+90"},
    {"Türkmenistan", "TM", "TKM", "+993"},
    {"Turks and Caicos Islands", "TC", "TCA", "+1649"},
    {"Tuvalu", "TV", "TUV", "+688"},
    {"Uganda", "UG", "UGA", "+256"},
    {"Україна", "UA", "UKR", "+380"},
    {"دولة الإمارات العربية المتحدة", "AE", "ARE", "+971"},
    {"United Kingdom", "GB", "GBR", "+44"},
    {"United States", "US", "USA", "+1"},
    {"Uruguay", "UY", "URY", "+598"},
    {"O‘zbekiston", "UZ", "UZB", "+998"},
    {"Vanuatu", "VU", "VUT", "+678"},
    {"Venezuela", "VE", "VEN", "+58"},
    {"Việt Nam", "VN", "VNM", "+84"},
    {"British Virgin Islands", "VG", "VGB", "+1284"},
    {"United States Virgin Islands", "VI", "VIR", "+1340"},
    {"Wallis et Futuna", "WF", "WLF", "+681"},
    {"اليمن", "YE", "YEM", "+967"},
    {"Zambia", "ZM", "ZMB", "+260"},
    {"Zimbabwe", "ZW", "ZWE", "+263"},
};

// Converts the table in its own order, which decides the result wherever several rows match the
// same text.
QList<CountryCode> buildRows() {
    QList<CountryCode> rows;
    rows.reserve(std::size(countryRows));
    for (const CountryRow& row : countryRows) {
        // The values are passed by position, so their order must follow the members of
        // CountryCode. Names need UTF-8 decoding; the codes are plain ASCII, for which Latin-1 is
        // enough.
        rows.append({QString::fromUtf8(row.name), QString::fromLatin1(row.code),
                     QString::fromLatin1(row.iso3Code), QString::fromLatin1(row.dialCode)});
    }
    return rows;
}

}  // namespace

namespace CountryCodeList {

// The static is built on the first call, which C++ makes happen once even with several threads.
// Callers get a reference to that same constant list, so repeated calls convert nothing.
const QList<CountryCode>& rows() {
    static const QList<CountryCode> all = buildRows();
    return all;
}

// An exact test of the whole text against code, calling code or name. Case is ignored for code and
// name, but accents count: "panamá" matches "Panamá" and "panama" does not. The calling code needs
// its plus sign, so "+55" matches Brasil and "55" does not. The three-letter code is not
// considered, so "BRA" matches nothing.
bool matches(const CountryCode& country, const QString& text) {
    return country.code.compare(text, Qt::CaseInsensitive) == 0 || country.dialCode == text ||
           country.name.compare(text, Qt::CaseInsensitive) == 0;
}

// The first matching row wins, so table order settles shared values: in the full table "+1" gives
// Canada, which stands before República Dominicana and United States, and "PR" gives the row with
// "+1939".
int selectedIndex(const QList<CountryCode>& countries, const std::optional<QString>& text) {
    if (!text) return 0;
    for (qsizetype i = 0; i < countries.size(); ++i)
        if (matches(countries[i], *text)) return static_cast<int>(i);
    // No match gives the first row, just as no text does, so the caller cannot tell these cases
    // apart from a real match at 0. An empty list also gives 0, which is then no valid index:
    // check the size before using it.
    return 0;
}

// The result follows the order of the countries, not that of the texts: asking for "US", "BR"
// gives Brasil first. One text can bring in several rows, as "+1" does with three, and a text
// without a match adds nothing.
QList<int> favoriteIndices(const QList<CountryCode>& countries, const QStringList& texts) {
    QList<int> out;
    for (qsizetype i = 0; i < countries.size(); ++i) {
        for (const QString& text : texts) {
            if (matches(countries[i], text)) {
                out.append(static_cast<int>(i));
                // Stops at the first text that fits, so a country named twice, say by "BR" and
                // "+55", is listed once.
                break;
            }
        }
    }
    return out;
}

// Folds a text for comparison by removing accents and case: "São Tomé" becomes "SAO TOME". Both
// sides of a comparison must pass through here. The result stays decomposed, so it is meant for
// matching and not for display.
QString searchForm(const QString& text) {
    // Form D splits an accented letter into its base and separate marks, "ã" into "a" and a
    // combining tilde. Without this step the loop below would find no mark to drop in a
    // precomposed letter.
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString out;
    out.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        // A letter with no decomposition, such as "ø", passes through unchanged. In other scripts
        // some vowel signs are non-spacing marks too; they vanish from name and query alike, so
        // the two still agree.
        if (c.category() == QChar::Mark_NonSpacing) continue;
        out.append(c);
    }
    return out.toUpper();
}

// Finds the typed text anywhere inside a code, calling code or name, and keeps the list's order.
// "sao" becomes "SAO" and finds "São Tomé e Príncipe". "55" finds "+55" but also "+855", while
// "+55" ties the digits to the start of the calling code.
QList<int> searchIndices(const QList<CountryCode>& countries, const QString& typed) {
    const QString query = searchForm(typed);
    QList<int> out;
    for (qsizetype i = 0; i < countries.size(); ++i) {
        const CountryCode& c = countries[i];
        // An empty query keeps every row, so the full list shows before anything is typed. A query
        // made up of non-spacing marks alone folds to empty and does the same. The name is tested
        // last because folding it costs the most, and it is done again for each row at each
        // search.
        if (query.isEmpty() || c.code.contains(query) || c.dialCode.contains(query) ||
            searchForm(c.name).contains(query))
            out.append(static_cast<int>(i));
    }
    return out;
}

// Builds the path from the lower-cased two-letter code: "BR" gives "assets/flags/br.png". Rows
// with the same code, like the two for Puerto Rico, therefore share one image. The path is only
// composed here, without a check that the image exists.
QString flagAsset(const QString& code) {
    return QStringLiteral("assets/flags/") + code.toLower() + QStringLiteral(".png");
}

}  // namespace CountryCodeList
