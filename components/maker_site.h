#pragma once
// The maker's web presence, in one place: every host and account the programs
// address, the advertiser's included. The names live under the reserved .example
// domain.

namespace qv::sitio {

// The product site: the sample page, the tool pages, the blog.
inline constexpr char kProducto[] = "http://www.quorvex.example";
// The company site with the forum.
inline constexpr char kEmpresa[] = "http://www.stormglass.example";
// The donation account at the payment service.
inline constexpr char kCuentaDonaciones[] = "donaciones@quorvex.example";

// The advertiser that the Spanish advertising label names and opens.
inline constexpr char kAnunciante[] = "NUBEHOST";
inline constexpr char kSitioAnunciante[] = "http://www.nubehost.example";

// The search engine whose custom results page the other languages advertise,
// and the maker's publisher identifier there.
inline constexpr char kBuscador[] = "http://www.buscador.example";
inline constexpr char kIdentificadorAnunciante[] = "pub-0000000000000000";

} // namespace qv::sitio
