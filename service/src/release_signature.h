#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace paxolune::service {

/// Checks a detached signature of an update bundle in minisign's documented file forms:
///
///   public key:  "untrusted comment: <text>\n" base64("Ed" | key id (8) | public key (32)) "\n"
///   signature:   "untrusted comment: <text>\n" base64(algorithm (2) | key id (8) | signature (64)) "\n"
///                "trusted comment: <text>\n" base64(signature (64) of the signature and the comment) "\n"
///
/// Algorithm "ED" signs the BLAKE2b-512 digest of the bundle, "Ed" the bundle itself. Either file may
/// be given as its text or as the base64 of its text (one line), the form settings and manifests carry.
/// Answers nothing when the signature holds, else why it does not.
std::optional<std::string> signatureProblem(std::string_view publicKey, std::string_view signature,
                                            const std::filesystem::path &bundle);

/// Whether the signature's trusted comment names the release it is offered as: "version:<v>" equal
/// to the manifest's version and, when present, "target:<t>" equal to the platform. Clients install a
/// bundle only as the version its signature names, so a release whose two disagree is never offered.
/// Answers nothing when they agree, else why not. Read it after `signatureProblem` found nothing.
std::optional<std::string> signedReleaseProblem(std::string_view signature, std::string_view version,
                                                std::string_view target);

}  // namespace paxolune::service
