#pragma once
// The advertising label's sites and advertiser. Ours to choose: the hosts live
// under the reserved .example domain.
namespace qv::sitio {

// The advertiser that the Spanish advertising label names and opens.
inline constexpr char kAnunciante[] = "NUBEHOST";
inline constexpr char kSitioAnunciante[] = "http://www.nubehost.example";

// The search engine whose custom results page the other languages advertise,
// and the maker's publisher identifier there.
inline constexpr char kBuscador[] = "http://www.buscador.example";
inline constexpr char kIdentificadorAnunciante[] = "pub-0000000000000000";

} // namespace qv::sitio
