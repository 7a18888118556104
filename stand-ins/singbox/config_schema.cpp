/*
 * Data tables describing which keys each configuration object may hold and how each value is
 * typed, with three look-up functions as the way in. A schema joins field blocks common to all its
 * objects with selectors, keys such as "type" or "action" whose value picks further blocks. Fields
 * refer to nested schemas, value lists and deprecation notes by name rather than by pointer, so a
 * walk alternates between findSchema, findEnum and findNote as it descends. The tables are built
 * on first use and hold addresses of the blocks, so look-ups belong after this file's constants
 * are initialised, not in another file's static initialiser.
 */
#include "config_schema.h"

namespace standin {
namespace {

using T = ValueType;

// ---- shared blocks -------------------------------------------------------

const FieldBlock kTag = {{"tag", T::String}};

// The third slot depends on the value type: a schema name for object types, a value-list name for
// Enum, a message for Removed. The fourth names a deprecation note. A misspelt name still compiles
// and only shows up as a null look-up, so check both ends when renaming. Here domain_strategy
// carries a note, while the field of the same name in kListen does not.
const FieldBlock kDial = {
    {"detour", T::String},
    {"bind_interface", T::String},
    {"inet4_bind_address", T::String},
    {"inet6_bind_address", T::String},
    {"bind_address_no_port", T::Bool},
    {"protect_path", T::String},
    {"routing_mark", T::Mark},
    {"reuse_addr", T::Bool},
    {"netns", T::String},
    {"connect_timeout", T::Duration},
    {"tcp_fast_open", T::Bool},
    {"tcp_multi_path", T::Bool},
    {"disable_tcp_keep_alive", T::Bool},
    {"tcp_keep_alive", T::Duration},
    {"tcp_keep_alive_interval", T::Duration},
    {"udp_fragment", T::Bool},
    {"domain_resolver", T::StringOrObject, "domain_resolver"},
    {"network_strategy", T::String},
    {"network_type", T::Listable},
    {"fallback_network_type", T::Listable},
    {"fallback_delay", T::Duration},
    {"domain_strategy", T::Enum, "domain_strategy", "LEGACY_DOMAIN_STRATEGY_OPTIONS"},
};

// The dial fields a "direct" route action takes: all but the detour.
const FieldBlock kDialWithoutDetour = [] {
    // Built from kDial at start-up instead of being typed out again, so a dial field added there
    // reaches the "direct" action too. This works because constants in one file are initialised
    // from top to bottom; kDial has to stay above this block.
    FieldBlock block;
    // Compares by key text, so renaming "detour" in kDial without changing it here would let the
    // field through. Of the 22 dial fields, 21 are copied, each with its type, schema name and
    // note intact.
    for (const Field &field : kDial)
        if (field.key != "detour")
            block.push_back(field);
    return block;
}();

// Shared by typed DNS servers and by proxy outbounds. UInt16 bounds the port to 0 through 65535.
// Kept apart from kDial because "direct" outbounds and "local" or "dhcp" DNS servers dial without
// naming a server here.
const FieldBlock kServer = {
    {"server", T::String},
    {"server_port", T::UInt16},
};

// Several keys repeat those of kDial, but the two blocks are never combined in one option, so they
// can differ. A Removed entry keeps the key known and gives it its own message; deleting the entry
// would turn it into an ordinary unknown key.
const FieldBlock kListen = {
    {"listen", T::String},
    {"listen_port", T::UInt16},
    {"bind_interface", T::String},
    {"routing_mark", T::Mark},
    {"reuse_addr", T::Bool},
    {"netns", T::String},
    {"disable_tcp_keep_alive", T::Bool},
    {"tcp_keep_alive", T::Duration},
    {"tcp_keep_alive_interval", T::Duration},
    {"tcp_fast_open", T::Bool},
    {"tcp_multi_path", T::Bool},
    {"udp_fragment", T::Bool},
    {"udp_timeout", T::DurationOrInt},
    {"detour", T::String},
    // Legacy inbound options: still parsed, no longer acted on.
    {"sniff", T::Bool},
    {"sniff_override_destination", T::Bool},
    {"sniff_timeout", T::Duration},
    {"domain_strategy", T::Enum, "domain_strategy"},
    {"udp_disable_domain_unmapping", T::Bool},
    {"proxy_protocol", T::Removed, "Proxy Protocol is deprecated and removed in sing-box 1.6.0"},
    {"proxy_protocol_accept_no_header", T::Removed, "Proxy Protocol is deprecated and removed in sing-box 1.6.0"},
};

// Blocks of a single field let each outbound type pick just the features it takes. For instance,
// shadowsocks lists multiplex but neither tls nor transport, while hysteria lists tls but neither
// multiplex nor transport.
const FieldBlock kNetwork = {{"network", T::Listable}};
// The same TLS schema serves outbounds and the DNS server types tls, quic, https and h3, so a
// change to kTls affects both.
const FieldBlock kOutboundTls = {{"tls", T::Object, "outbound_tls"}};
const FieldBlock kMultiplex = {{"multiplex", T::Object, "multiplex"}};
const FieldBlock kTransport = {{"transport", T::Object, "v2ray_transport"}};
// Marks an option that is valid but adds no keys of its own, such as "block" or "hijack-dns". The
// schema's common fields and its selector keys still apply.
const FieldBlock kNone = {};

// ---- top level and log ---------------------------------------------------

const FieldBlock kTop = {
    {"$schema", T::String},
    {"log", T::Object, "log"},
    {"dns", T::Object, "dns"},
    {"ntp", T::Any},
    {"certificate", T::Any},
    {"endpoints", T::Any},
    {"inbounds", T::ObjectList, "inbound"},
    {"outbounds", T::ObjectList, "outbound"},
    {"route", T::Object, "route"},
    {"services", T::Any},
    {"experimental", T::Object, "experimental"},
};

// Only level is tied to a list of values. The output is typed as a plain string, so this table
// says nothing about whether it can be opened.
const FieldBlock kLog = {
    {"disabled", T::Bool},
    {"level", T::Enum, "log_level"},
    {"output", T::String},
    {"timestamp", T::Bool},
};

// ---- dns -----------------------------------------------------------------

const FieldBlock kDns = {
    {"servers", T::ObjectList, "dns_server"},
    {"rules", T::ObjectList, "dns_rule"},
    {"final", T::String},
    {"reverse_mapping", T::Bool},
    {"strategy", T::Enum, "domain_strategy"},
    {"disable_cache", T::Bool},
    {"disable_expire", T::Bool},
    {"independent_cache", T::Bool},
    {"cache_capacity", T::UInt32},
    {"client_subnet", T::String},
    {"fakeip", T::Object, "dns_fakeip", "LEGACY_DNS_FAKEIP_OPTIONS"},
};

// Used twice: as the nested fakeip object under dns, where the parent field carries a deprecation
// note, and as the fields of a DNS server of type "fakeip", which has no note. A key added here
// becomes valid in both places.
const FieldBlock kDnsFakeip = {
    {"enabled", T::Bool},
    {"inet4_range", T::String},
    {"inet6_range", T::String},
};

// Describes the object form only; fields that refer to it are StringOrObject, so a bare string is
// the other accepted form. The keys match those of kDnsRouteAction today, but the blocks are
// separate and an edit to one does not reach the other.
const FieldBlock kDomainResolver = {
    {"server", T::String},        {"strategy", T::Enum, "domain_strategy"},
    {"disable_cache", T::Bool},   {"rewrite_ttl", T::UInt32},
    {"client_subnet", T::String},
};

// Holds its own detour because the legacy options do not include kDial. Adding kDial to them would
// bring in a second detour entry and many keys that the old format does not list.
const FieldBlock kDnsLegacyServer = {
    {"address", T::String},
    {"address_resolver", T::String},
    {"address_strategy", T::Enum, "domain_strategy"},
    {"address_fallback_delay", T::Duration},
    {"strategy", T::Enum, "domain_strategy"},
    {"detour", T::String},
    {"client_subnet", T::String},
};
const FieldBlock kPreferGo = {{"prefer_go", T::Bool}};
const FieldBlock kDnsHosts = {{"path", T::Listable}, {"predefined", T::Any}};
const FieldBlock kDnsHttps = {{"path", T::String}, {"method", T::String}, {"headers", T::StringMap}};
const FieldBlock kDnsDhcp = {{"interface", T::String}};

// Match keys shared by route and DNS rules.
const FieldBlock kRuleMatchCommon = {
    {"inbound", T::Listable},
    {"ip_version", T::Int},
    {"network", T::Listable},
    {"auth_user", T::Listable},
    {"protocol", T::Listable},
    {"domain", T::Listable},
    {"domain_suffix", T::Listable},
    {"domain_keyword", T::Listable},
    {"domain_regex", T::Listable},
    {"source_ip_cidr", T::Listable},
    {"source_ip_is_private", T::Bool},
    {"ip_cidr", T::Listable},
    {"ip_is_private", T::Bool},
    {"source_port", T::ListableUInt16},
    {"source_port_range", T::Listable},
    {"port", T::ListableUInt16},
    {"port_range", T::Listable},
    {"process_name", T::Listable},
    {"process_path", T::Listable},
    {"process_path_regex", T::Listable},
    {"package_name", T::Listable},
    {"user", T::Listable},
    {"user_id", T::ListableInt},
    {"clash_mode", T::String},
    {"network_type", T::Listable},
    {"network_is_expensive", T::Bool},
    {"network_is_constrained", T::Bool},
    {"wifi_ssid", T::Listable},
    {"wifi_bssid", T::Listable},
    {"interface_address", T::Any},
    {"network_interface_address", T::Any},
    {"default_interface_address", T::Listable},
    {"rule_set", T::Listable},
    {"rule_set_ip_cidr_match_source", T::Bool},
    {"geosite", T::Removed, "geosite database is deprecated in sing-box 1.8.0 and removed in sing-box 1.12.0"},
    {"geoip", T::Removed, "geoip database is deprecated in sing-box 1.8.0 and removed in sing-box 1.12.0"},
    {"source_geoip", T::Removed, "geoip database is deprecated in sing-box 1.8.0 and removed in sing-box 1.12.0"},
};

// Starts from a copy of the shared match keys, so kRuleMatchCommon must be defined earlier in the
// file. Keys pushed here stay out of DNS rules.
const FieldBlock kRouteRuleMatch = [] {
    FieldBlock block = kRuleMatchCommon;
    block.push_back({"client", T::Listable});
    block.push_back({"preferred_by", T::Listable});
    return block;
}();

// Same construction for DNS rules. The extra keys are known only here, so query_type in a route
// rule is not covered by any block.
const FieldBlock kDnsRuleMatch = [] {
    FieldBlock block = kRuleMatchCommon;
    block.push_back({"query_type", T::Any});
    block.push_back({"ip_accept_any", T::Bool});
    // In a DNS rule outbound is a match list, whereas kRouteOutbound gives the same key a single
    // string as the target of a route rule. The empty third slot is needed to reach the fourth,
    // which holds the note name.
    block.push_back({"outbound", T::Listable, {}, "OUTBOUND_DNS_RULE_ITEM"});
    block.push_back({"rule_set_ip_cidr_accept_empty", T::Bool});
    return block;
}();

// Kept outside the match blocks so that it applies to both "default" and "logical" rules through
// the common part of the rule schemas.
const FieldBlock kInvert = {{"invert", T::Bool}};
// The nested rules point back to the schema that contains this block, so logical rules can hold
// further logical rules to any depth. Naming the schema by string makes this self-reference
// possible without a cycle of pointers.
const FieldBlock kRouteLogical = {{"mode", T::String}, {"rules", T::ObjectList, "route_rule"}};
const FieldBlock kDnsLogical = {{"mode", T::String}, {"rules", T::ObjectList, "dns_rule"}};

// Also the source of kResolveAction, so a key added for DNS routing becomes valid in the route
// action "resolve" as well.
const FieldBlock kDnsRouteAction = {
    {"server", T::String},        {"strategy", T::Enum, "domain_strategy"},
    {"disable_cache", T::Bool},   {"rewrite_ttl", T::UInt32},
    {"client_subnet", T::String},
};
// The DNS route fields without server. It is a separate list, so a new option meant for both
// actions has to be added to each.
const FieldBlock kDnsRouteOptionsAction = {
    {"strategy", T::Enum, "domain_strategy"},
    {"disable_cache", T::Bool},
    {"rewrite_ttl", T::UInt32},
    {"client_subnet", T::String},
};
// Used by route rules and DNS rules alike, which therefore accept the same reject methods.
const FieldBlock kRejectAction = {{"method", T::Enum, "reject_method"}, {"no_drop", T::Bool}};
const FieldBlock kPredefinedAction = {
    {"rcode", T::String}, {"answer", T::Listable}, {"ns", T::Listable}, {"extra", T::Listable}};

// ---- route ---------------------------------------------------------------

const FieldBlock kRoute = {
    {"rules", T::ObjectList, "route_rule"},
    {"rule_set", T::Any},
    {"final", T::String},
    {"find_process", T::Bool},
    {"auto_detect_interface", T::Bool},
    {"override_android_vpn", T::Bool},
    {"default_interface", T::String},
    {"default_mark", T::Mark},
    {"default_domain_resolver", T::StringOrObject, "domain_resolver"},
    {"default_network_strategy", T::String},
    {"default_network_type", T::Listable},
    {"default_fallback_network_type", T::Listable},
    {"default_fallback_delay", T::Duration},
    {"geoip", T::Any},
    {"geosite", T::Any},
};

// Appears in "route" and "bypass" together with kRouteOutbound, and alone in "route-options",
// which therefore takes no outbound. Types differ from similar keys elsewhere: fallback_delay is
// DurationOrInt here but Duration in kDial, and udp_timeout is Duration here but DurationOrInt in
// kListen. Sharing one entry would change what is accepted.
const FieldBlock kRouteOptionsAction = {
    {"override_address", T::String},
    {"override_port", T::UInt16},
    {"network_strategy", T::String},
    {"fallback_delay", T::DurationOrInt},
    {"udp_disable_domain_unmapping", T::Bool},
    {"udp_connect", T::Bool},
    {"udp_timeout", T::Duration},
    {"tls_fragment", T::Bool},
    {"tls_fragment_fallback_delay", T::Duration},
    {"tls_record_fragment", T::Bool},
};
const FieldBlock kRouteOutbound = {{"outbound", T::String}};
const FieldBlock kSniffAction = {{"sniffer", T::Listable}, {"timeout", T::Duration}};
// A copy made during initialisation, not a reference, so this line has to stay below
// kDnsRouteAction.
const FieldBlock kResolveAction = kDnsRouteAction;

// ---- inbounds ------------------------------------------------------------

const FieldBlock kMixed = {
    {"users", T::ObjectList, "user"},
    {"domain_resolver", T::StringOrObject, "domain_resolver"},
    {"set_system_proxy", T::Bool},
    {"tls", T::Any},
};
const FieldBlock kUser = {{"username", T::String}, {"password", T::String}};

// ---- outbounds -----------------------------------------------------------

const FieldBlock kDirect = {
    {"override_address", T::Removed,
     "destination override fields in direct outbound are deprecated in sing-box 1.11.0 and removed in sing-box "
     "1.13.0, use route options instead"},
    {"override_port", T::Removed,
     "destination override fields in direct outbound are deprecated in sing-box 1.11.0 and removed in sing-box "
     "1.13.0, use route options instead"},
};

// The method and plugin are checked against value lists, while plugin_opts is only typed as a
// string; its contents are not described here.
const FieldBlock kShadowsocks = {
    {"method", T::Enum, "shadowsocks_method"},         {"password", T::String},
    {"plugin", T::Enum, "shadowsocks_plugin"},         {"plugin_opts", T::String},
    {"udp_over_tcp", T::BoolOrObject, "udp_over_tcp"},
};
const FieldBlock kUdpOverTcp = {{"enabled", T::Bool}, {"version", T::Int}};

// The uuid is typed as a string only, so its format is not covered by this table. The security and
// packet_encoding values are checked against lists, the latter shared with kVless.
const FieldBlock kVmess = {
    {"uuid", T::String},
    {"security", T::Enum, "vmess_security"},
    {"alter_id", T::Int},
    {"global_padding", T::Bool},
    {"authenticated_length", T::Bool},
    {"packet_encoding", T::Enum, "packet_encoding"},
};
const FieldBlock kVless = {
    {"uuid", T::String},
    {"flow", T::Enum, "vless_flow"},
    {"packet_encoding", T::Enum, "packet_encoding"},
};
const FieldBlock kPassword = {{"password", T::String}};

// The obfs field is a string here and an object in kHysteria2, which is one reason the two
// versions have separate blocks. Bandwidth has two spellings: up and down as strings, up_mbps and
// down_mbps as integers.
const FieldBlock kHysteria = {
    {"server_ports", T::Listable},
    {"hop_interval", T::Duration},
    {"up", T::String},
    {"down", T::String},
    {"up_mbps", T::Int},
    {"down_mbps", T::Int},
    {"obfs", T::String},
    {"auth", T::String},
    {"auth_str", T::String},
    {"recv_window_conn", T::UInt64},
    {"recv_window", T::UInt64},
    {"disable_mtu_discovery", T::Bool},
};
// Unlike kHysteria it takes password rather than auth and auth_str, and has no receive window
// fields.
const FieldBlock kHysteria2 = {
    {"server_ports", T::Listable}, {"hop_interval", T::Duration},         {"up_mbps", T::Int},
    {"down_mbps", T::Int},         {"obfs", T::Object, "hysteria2_obfs"}, {"password", T::String},
    {"brutal_debug", T::Bool},
};
const FieldBlock kHysteria2Obfs = {{"type", T::String}, {"password", T::String}};

// The contents of the multiplex object, as opposed to kMultiplex, which is the single field that
// leads to it. The path is kMultiplex, schema "multiplex", this block, then schema "brutal" for
// the innermost object.
const FieldBlock kMultiplexFields = {
    {"enabled", T::Bool},    {"protocol", T::String}, {"max_connections", T::Int},     {"min_streams", T::Int},
    {"max_streams", T::Int}, {"padding", T::Bool},    {"brutal", T::Object, "brutal"},
};
const FieldBlock kBrutal = {{"enabled", T::Bool}, {"up_mbps", T::Int}, {"down_mbps", T::Int}};

// ---- tls -----------------------------------------------------------------

const FieldBlock kTls = {
    {"enabled", T::Bool},
    {"disable_sni", T::Bool},
    {"server_name", T::String},
    {"insecure", T::Bool},
    {"alpn", T::Listable},
    {"min_version", T::String},
    {"max_version", T::String},
    {"cipher_suites", T::Listable},
    {"curve_preferences", T::Listable},
    {"certificate", T::Listable},
    {"certificate_path", T::String},
    {"certificate_public_key_sha256", T::Listable},
    {"client_certificate", T::Listable},
    {"client_certificate_path", T::String},
    {"client_key", T::Listable},
    {"client_key_path", T::String},
    {"fragment", T::Bool},
    {"fragment_fallback_delay", T::Duration},
    {"record_fragment", T::Bool},
    {"kernel_tx", T::Bool},
    {"kernel_rx", T::Bool},
    {"ech", T::Object, "ech"},
    {"utls", T::Object, "utls"},
    {"reality", T::Object, "reality"},
};
// The two Removed entries share one message, so someone with an old document learns that the
// option is gone instead of seeing an unknown key.
const FieldBlock kEch = {
    {"enabled", T::Bool},
    {"config", T::Listable},
    {"config_path", T::String},
    {"query_server_name", T::String},
    {"pq_signature_schemes_enabled", T::Removed,
     "legacy ECH options are deprecated in sing-box 1.12.0 and removed in sing-box 1.13.0"},
    {"dynamic_record_sizing_disabled", T::Removed,
     "legacy ECH options are deprecated in sing-box 1.12.0 and removed in sing-box 1.13.0"},
};
const FieldBlock kUtls = {{"enabled", T::Bool}, {"fingerprint", T::Enum, "utls_fingerprint"}};
// Both the key and the short id are typed as plain strings; their length and encoding are not
// expressed here.
const FieldBlock kReality = {{"enabled", T::Bool}, {"public_key", T::String}, {"short_id", T::String}};

// ---- v2ray transports ----------------------------------------------------

const FieldBlock kHttpTransport = {
    {"host", T::Listable},     {"path", T::String},           {"method", T::String},
    {"headers", T::StringMap}, {"idle_timeout", T::Duration}, {"ping_timeout", T::Duration},
};
// Early data is limited to the UInt32 range, and the header values use StringMap like the other
// transports that take headers.
const FieldBlock kWsTransport = {
    {"path", T::String},
    {"headers", T::StringMap},
    {"max_early_data", T::UInt32},
    {"early_data_header_name", T::String},
};
const FieldBlock kGrpcTransport = {
    {"service_name", T::String},
    {"idle_timeout", T::Duration},
    {"ping_timeout", T::Duration},
    {"permit_without_stream", T::Bool},
};
// The host is a single string here but Listable in kHttpTransport, so the two blocks are not
// interchangeable even though path and headers agree.
const FieldBlock kHttpUpgradeTransport = {
    {"host", T::String},
    {"path", T::String},
    {"headers", T::StringMap},
};

// ---- experimental --------------------------------------------------------

const FieldBlock kExperimental = {
    {"cache_file", T::Object, "cache_file"},
    {"clash_api", T::Object, "clash_api"},
    {"v2ray_api", T::Any},
    {"debug", T::Any},
};
// The live home of store_fakeip and cache_id. The same names in kClashApi are Removed entries
// whose message points to this object.
const FieldBlock kCacheFile = {
    {"enabled", T::Bool},      {"path", T::String},     {"cache_id", T::String},
    {"store_fakeip", T::Bool}, {"store_rdrc", T::Bool}, {"rdrc_timeout", T::Duration},
};
// One text for five fields, so their wording cannot drift apart. It is a constexpr view of a
// string literal, which lives as long as the program; a view of a temporary string would dangle
// inside the fields.
constexpr std::string_view kClashCacheRemoved =
    "cache_file and related fields in Clash API is deprecated in sing-box 1.8.0, use experimental.cache_file "
    "instead.";
// The address and secret are ordinary strings at this level. Splitting external_controller into
// host and port is outside what a value type can express.
const FieldBlock kClashApi = {
    {"external_controller", T::String},
    {"external_ui", T::String},
    {"external_ui_download_url", T::String},
    {"external_ui_download_detour", T::String},
    {"secret", T::String},
    {"default_mode", T::String},
    {"access_control_allow_origin", T::Listable},
    {"access_control_allow_private_network", T::Bool},
    {"store_mode", T::Removed, kClashCacheRemoved},
    {"store_selected", T::Removed, kClashCacheRemoved},
    {"store_fakeip", T::Removed, kClashCacheRemoved},
    {"cache_file", T::Removed, kClashCacheRemoved},
    {"cache_id", T::Removed, kClashCacheRemoved},
};

// ---- the schema table ----------------------------------------------------

const std::map<std::string_view, Schema> &schemas()
{
    // A selector holds its key, the value assumed when the key is absent, its options, and the
    // start of the message for an unknown value. An option holds its name, blocks, note and
    // removal message. Take a route rule with only domain and outbound: type falls back to
    // "default", which admits domain, and action to "route", which admits outbound. Both choices
    // apply at once, so their blocks must agree on shared keys; network_type in the match keys and
    // in "direct" is Listable in both.
    static const std::map<std::string_view, Schema> table = {
        {"root", {{&kTop}, {}}},
        {"log", {{&kLog}, {}}},
        {"dns", {{&kDns}, {}}},
        {"dns_fakeip", {{&kDnsFakeip}, {}}},
        {"domain_resolver", {{&kDomainResolver}, {}}},
        {"dns_server",
         {{&kTag},
          {{"type",
            "",
            {
                {"", {&kDnsLegacyServer}, "LEGACY_DNS_SERVERS"},
                {"legacy", {&kDnsLegacyServer}, "LEGACY_DNS_SERVERS"},
                {"local", {&kDial, &kPreferGo}},
                {"hosts", {&kDnsHosts}},
                {"udp", {&kDial, &kServer}},
                {"tcp", {&kDial, &kServer}},
                {"tls", {&kDial, &kServer, &kOutboundTls}},
                {"quic", {&kDial, &kServer, &kOutboundTls}},
                {"https", {&kDial, &kServer, &kOutboundTls, &kDnsHttps}},
                {"h3", {&kDial, &kServer, &kOutboundTls, &kDnsHttps}},
                {"fakeip", {&kDnsFakeip}},
                {"dhcp", {&kDial, &kPreferGo, &kDnsDhcp}},
                {"tailscale", {}},
                {"resolved", {}},
            },
            "unknown transport type: "}}}},
        {"dns_rule",
         {{&kInvert},
          {{"type", "default", {{"default", {&kDnsRuleMatch}}, {"logical", {&kDnsLogical}}}, "unknown rule type: "},
           {"action",
            "route",
            {
                {"route", {&kDnsRouteAction}},
                {"route-options", {&kDnsRouteOptionsAction}},
                {"reject", {&kRejectAction}},
                {"predefined", {&kPredefinedAction}},
            },
            "unknown rule action: "}}}},
        {"route", {{&kRoute}, {}}},
        {"route_rule",
         {{&kInvert},
          {{"type", "default", {{"default", {&kRouteRuleMatch}}, {"logical", {&kRouteLogical}}}, "unknown rule type: "},
           {"action",
            "route",
            {
                {"route", {&kRouteOutbound, &kRouteOptionsAction}},
                {"bypass", {&kRouteOutbound, &kRouteOptionsAction}},
                {"route-options", {&kRouteOptionsAction}},
                {"direct", {&kDialWithoutDetour}},
                {"reject", {&kRejectAction}},
                {"hijack-dns", {&kNone}},
                {"sniff", {&kSniffAction}},
                {"resolve", {&kResolveAction}},
            },
            "unknown rule action: "}}}},
        {"inbound", {{&kTag}, {{"type", "", {{"mixed", {&kListen, &kMixed}}}, "unknown inbound type: "}}}},
        {"user", {{&kUser}, {}}},
        {"outbound",
         {{&kTag},
          {{"type",
            "",
            {
                {"direct", {&kDial, &kDirect}},
                {"block", {&kNone}},
                {"dns",
                 {},
                 {},
                 "dns outbound is deprecated in sing-box 1.11.0 and removed in sing-box 1.13.0, use rule actions "
                 "instead"},
                {"shadowsocks", {&kDial, &kServer, &kShadowsocks, &kNetwork, &kMultiplex}},
                {"vmess", {&kDial, &kServer, &kVmess, &kNetwork, &kOutboundTls, &kMultiplex, &kTransport}},
                {"vless", {&kDial, &kServer, &kVless, &kNetwork, &kOutboundTls, &kMultiplex, &kTransport}},
                {"trojan", {&kDial, &kServer, &kPassword, &kNetwork, &kOutboundTls, &kMultiplex, &kTransport}},
                {"hysteria", {&kDial, &kServer, &kHysteria, &kNetwork, &kOutboundTls}},
                {"hysteria2", {&kDial, &kServer, &kHysteria2, &kNetwork, &kOutboundTls}},
                {"wireguard",
                 {},
                 {},
                 "WireGuard outbound is deprecated in sing-box 1.11.0 and removed in sing-box 1.13.0, use "
                 "WireGuard endpoint instead"},
            },
            "unknown outbound type: "}}}},
        {"udp_over_tcp", {{&kUdpOverTcp}, {}}},
        {"hysteria2_obfs", {{&kHysteria2Obfs}, {}}},
        {"multiplex", {{&kMultiplexFields}, {}}},
        {"brutal", {{&kBrutal}, {}}},
        {"outbound_tls", {{&kTls}, {}}},
        {"ech", {{&kEch}, {}}},
        {"utls", {{&kUtls}, {}}},
        {"reality", {{&kReality}, {}}},
        {"v2ray_transport",
         {{},
          {{"type",
            "",
            {
                {"http", {&kHttpTransport}},
                {"ws", {&kWsTransport}},
                {"grpc", {&kGrpcTransport}},
                {"httpupgrade", {&kHttpUpgradeTransport}},
                {"quic", {&kNone}},
            },
            "unknown transport type: "}}}},
        {"experimental", {{&kExperimental}, {}}},
        {"cache_file", {{&kCacheFile}, {}}},
        {"clash_api", {{&kClashApi}, {}}},
    };
    return table;
}

// Accepted values for Enum fields, each list paired with the start of its error message. The
// message ends with a colon and a space, leaving room for the rejected value.
const std::map<std::string_view, EnumTable> &enums()
{
    // Lists are shared by name: "domain_strategy" serves dial, listen, DNS and resolver fields, so
    // adding a value there widens them all. Values are plain text even when they look numeric, as
    // "360" does.
    static const std::map<std::string_view, EnumTable> table = {
        {"log_level",
         {{"", "trace", "debug", "info", "warn", "warning", "error", "fatal", "panic"}, "unknown log level: "}},
        {"domain_strategy",
         {{"", "as_is", "prefer_ipv4", "prefer_ipv6", "ipv4_only", "ipv6_only"}, "unknown domain strategy: "}},
        {"shadowsocks_method",
         {{"none", "aes-128-gcm", "aes-192-gcm", "aes-256-gcm", "chacha20-ietf-poly1305", "xchacha20-ietf-poly1305",
           "2022-blake3-aes-128-gcm", "2022-blake3-aes-256-gcm", "2022-blake3-chacha20-poly1305", "aes-128-ctr",
           "aes-192-ctr", "aes-256-ctr", "aes-128-cfb", "aes-192-cfb", "aes-256-cfb", "rc4-md5", "chacha20-ietf",
           "xchacha20"},
          "unknown method: "}},
        {"shadowsocks_plugin", {{"", "obfs-local", "v2ray-plugin"}, "plugin not found: "}},
        {"vmess_security",
         {{"", "auto", "none", "zero", "aes-128-cfb", "aes-128-gcm", "chacha20-poly1305"}, "unknown security type: "}},
        {"packet_encoding", {{"", "packetaddr", "xudp"}, "unknown packet encoding: "}},
        {"vless_flow", {{"", "xtls-rprx-vision"}, "unsupported flow: "}},
        {"reject_method", {{"", "default", "drop", "reply"}, "unknown reject method: "}},
        {"utls_fingerprint",
         {{"", "chrome", "chrome_psk", "chrome_psk_shuffle", "chrome_padding_psk_shuffle", "chrome_pq", "chrome_pq_psk",
           "firefox", "edge", "safari", "360", "qq", "ios", "android", "random", "randomized"},
          "unknown uTLS fingerprint: "}},
    };
    return table;
}

// Deprecation notes for options that still work, unlike Removed fields, which carry their message
// in the schema itself.
const std::vector<DeprecationNote> &notes()
{
    // The phase separates notes that arise while decoding from those that arise while services are
    // created, so changing it moves a report rather than its text. MISSING_DOMAIN_RESOLVER is
    // named by no field or option above: it concerns a key that is absent, and the schema can only
    // attach notes to what is present.
    static const std::vector<DeprecationNote> table = {
        {"LEGACY_DNS_SERVERS", "legacy DNS servers", "1.12.0", "1.14.0",
         "https://sing-box.sagernet.org/migration/#migrate-to-new-dns-server-formats", NotePhase::Decode},
        {"LEGACY_DNS_FAKEIP_OPTIONS", "legacy DNS fakeip options", "1.12.0", "1.14.0",
         "https://sing-box.sagernet.org/migration/#migrate-to-new-dns-server-formats", NotePhase::Decode},
        {"OUTBOUND_DNS_RULE_ITEM", "outbound DNS rule item", "1.12.0", "1.14.0",
         "https://sing-box.sagernet.org/migration/#migrate-outbound-dns-rule-items-to-domain-resolver",
         NotePhase::Create},
        {"MISSING_DOMAIN_RESOLVER", "missing `route.default_domain_resolver` or `domain_resolver` in dial fields",
         "1.12.0", "1.14.0",
         "https://sing-box.sagernet.org/migration/#migrate-outbound-dns-rule-items-to-domain-resolver",
         NotePhase::Create},
        {"LEGACY_DOMAIN_STRATEGY_OPTIONS", "legacy domain strategy options", "1.12.0", "1.14.0",
         "https://sing-box.sagernet.org/migration/#migrate-domain-strategy-options", NotePhase::Create},
    };
    return table;
}

} // namespace

// Returns null for an unknown name. Otherwise the pointer refers to an entry of the static table,
// so the caller must not delete it and may keep it while the program runs.
const Schema *findSchema(std::string_view name)
{
    // Calling schemas() twice is cheap: the table is built on the first call only, and C++
    // guarantees that this happens once even with several threads.
    const auto it = schemas().find(name);
    return it == schemas().end() ? nullptr : &it->second;
}

// Follows the same contract as findSchema: null for a name without a list, otherwise a pointer
// into the static table.
const EnumTable *findEnum(std::string_view name)
{
    const auto it = enums().find(name);
    return it == enums().end() ? nullptr : &it->second;
}

// The argument is the note's identifier as written in a field or option, such as
// "LEGACY_DNS_SERVERS", not the value of an environment variable.
const DeprecationNote *findNote(std::string_view env)
{
    // The table is a short vector, so a linear scan is enough. It must be taken by reference, as
    // here: the address of a loop copy would be invalid after the return.
    for (const DeprecationNote &note : notes())
        if (note.env == env)
            return &note;
    return nullptr;
}

} // namespace standin
