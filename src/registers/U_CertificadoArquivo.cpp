/*
 * Reads certificate files with OpenSSL and turns them into plain Qt values. Listar goes through a
 * folder and hands each file to LerArquivo, which has LerX509 decode the bytes and then takes one
 * value at a time from the certificate through the small helpers. The certificate itself is owned
 * by a unique_ptr; the other OpenSSL objects are freed by hand in the helper that obtained them,
 * so an early return added there must free them too. An expired certificate is listed like the
 * others, with its date.
 */
#include "U_CertificadoArquivo.h"

#include <openssl/asn1.h>
#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/crypto.h>
#include <openssl/objects.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <memory>

#include "U_Aplicacao.h"
#include "U_ChavesIni.h"
#include "U_Log.h"

namespace {

// The ICP-Brasil otherName of a legal person's CNPJ.
const char* const kOidCNPJ = "2.16.76.1.3.3";

struct LiberarX509 {
    void operator()(X509* x) const { X509_free(x); }
};
using TX509 = std::unique_ptr<X509, LiberarX509>;

// The extension, expected in lower case, only separates PKCS#12 from the rest. The other files are
// tried as PEM and then as DER, since ".cer" and ".crt" are used for both. Null means that no
// certificate could be read.
TX509 LerX509(const QByteArray& dados, const QString& extensao) {
    if (extensao == QLatin1String("pfx") || extensao == QLatin1String("p12")) {
        const unsigned char* p = reinterpret_cast<const unsigned char*>(dados.constData());
        // d2i_PKCS12 moves the pointer it is given, hence the separate p.
        PKCS12* p12 = d2i_PKCS12(nullptr, &p, dados.size());
        if (p12 == nullptr)
            return nullptr;
        EVP_PKEY* chave = nullptr;
        X509* cert = nullptr;
        STACK_OF(X509)* ca = nullptr;
        // PKCS#12 encodes an empty password and an absent one differently, so a file made either
        // way gets its try.
        if (PKCS12_parse(p12, "", &chave, &cert, &ca) != 1)
            PKCS12_parse(p12, nullptr, &chave, &cert, &ca);
        // The private key and the chain come out with the parse but are not wanted here; the free
        // functions accept null, so this also holds after a failed parse.
        EVP_PKEY_free(chave);
        sk_X509_pop_free(ca, X509_free);
        PKCS12_free(p12);
        return TX509(cert);
    }
    // The BIO reads straight from the bytes of dados without copying them, so dados must stay
    // alive until BIO_free. Of a PEM file with a whole chain, only the first certificate is read.
    BIO* bio = BIO_new_mem_buf(dados.constData(), int(dados.size()));
    X509* cert = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    if (cert == nullptr) {
        const unsigned char* p = reinterpret_cast<const unsigned char*>(dados.constData());
        cert = d2i_X509(nullptr, &p, dados.size());
    }
    return TX509(cert);
}

QString NomeComum(const X509_NAME* nome) {
    // Starting at -1 searches from the first entry; with several common names the first one
    // counts.
    const int i = X509_NAME_get_index_by_NID(nome, NID_commonName, -1);
    if (i < 0)
        return QString();
    const ASN1_STRING* dado = X509_NAME_ENTRY_get_data(X509_NAME_get_entry(nome, i));
    unsigned char* utf8 = nullptr;
    // The name may be stored in one of several ASN.1 string types; this brings them to UTF-8 in a
    // buffer that OpenSSL allocates and OPENSSL_free must release.
    const int n = ASN1_STRING_to_UTF8(&utf8, dado);
    if (n < 0)
        return QString();
    const QString r = QString::fromUtf8(reinterpret_cast<const char*>(utf8), n);
    OPENSSL_free(utf8);
    return r;
}

QString NumeroSerie(const X509* cert) {
    // A serial number may have up to 20 bytes, too many for a 64-bit integer, so it goes through a
    // BIGNUM. The text has two digits per byte: 10 becomes "0A".
    BIGNUM* bn = ASN1_INTEGER_to_BN(X509_get0_serialNumber(cert), nullptr);
    if (bn == nullptr)
        return QString();
    char* hex = BN_bn2hex(bn);
    const QString r = QString::fromLatin1(hex).toUpper();
    OPENSSL_free(hex);
    BN_free(bn);
    return r;
}

QString SubjectRFC2253(const X509* cert) {
    BIO* bio = BIO_new(BIO_s_mem());
    // Without the ESC_MSB flag accented letters come out as UTF-8 instead of backslash escapes,
    // which is what fromUtf8 below expects.
    X509_NAME_print_ex(bio, X509_get_subject_name(cert), 0,
                       XN_FLAG_RFC2253 & ~ASN1_STRFLGS_ESC_MSB);
    char* p = nullptr;
    const long n = BIO_get_mem_data(bio, &p);
    const QString r = QString::fromUtf8(p, int(n));
    BIO_free(bio);
    const int cn = r.indexOf(QLatin1String("CN="));
    // Parts printed before the common name are dropped: "OU=A,CN=B,O=C" gives "CN=B,O=C". Without
    // a "CN=" the whole subject is kept.
    return (cn >= 0 ? r.mid(cn) : r).left(200).trimmed();
}

// The digits of the ICP-Brasil CNPJ otherName, when the certificate has one.
QString CNPJDoOtherName(const X509* cert) {
    auto* nomes =
        static_cast<GENERAL_NAMES*>(X509_get_ext_d2i(cert, NID_subject_alt_name, nullptr, nullptr));
    if (nomes == nullptr)
        return QString();
    QString cnpj;
    ASN1_OBJECT* oid = OBJ_txt2obj(kOidCNPJ, 1);
    for (int i = 0; i < sk_GENERAL_NAME_num(nomes) && cnpj.isEmpty(); ++i) {
        const GENERAL_NAME* g = sk_GENERAL_NAME_value(nomes, i);
        if (g->type != GEN_OTHERNAME || OBJ_cmp(g->d.otherName->type_id, oid) != 0)
            continue;
        const ASN1_TYPE* valor = g->d.otherName->value;
        // These types hold no ASN1_STRING in the value union, so reading asn1_string for them
        // would be wrong.
        if (valor == nullptr || valor->type == V_ASN1_BOOLEAN || valor->type == V_ASN1_NULL ||
            valor->type == V_ASN1_OBJECT)
            continue;
        const ASN1_STRING* s = valor->value.asn1_string;
        const QByteArray bruto(reinterpret_cast<const char*>(ASN1_STRING_get0_data(s)),
                               ASN1_STRING_length(s));
        // Keeping only digits makes "12.345.678/0001-95" and "12345678000195" the same. An entry
        // without digits leaves cnpj empty and the loop goes on to the next name.
        QString digitos;
        for (char c : bruto)
            if (c >= '0' && c <= '9')
                digitos += QLatin1Char(c);
        cnpj = digitos.left(14);
    }
    ASN1_OBJECT_free(oid);
    GENERAL_NAMES_free(nomes);
    return cnpj;
}

QDateTime Vencimento(const X509* cert) {
    tm t{};
    if (ASN1_TIME_to_tm(X509_get0_notAfter(cert), &t) != 1)
        return QDateTime();
    // The tm structure counts years from 1900 and months from 0: 125 and 0 mean January 2025.
    return QDateTime(QDate(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday),
                     QTime(t.tm_hour, t.tm_min, t.tm_sec), Qt::UTC);
}

}  // namespace

TCertificadoArquivo::TCertificadoArquivo(QObject* parent) : TClasseBasica(parent) {}

QString TCertificadoArquivo::PastaCertificados(const QString& ArquivoIni) {
    QString pasta =
        ChavesIni::Ler(ArquivoIni, QStringLiteral("WSNFE"), QStringLiteral("PASTACERTIFICADOS"));
    if (pasta.isEmpty())
        pasta = QStringLiteral("Certificados");
    // filePath returns an absolute path unchanged, so the key may also name a folder elsewhere.
    return QDir(Aplicacao::Pasta()).filePath(pasta);
}

bool TCertificadoArquivo::LerArquivo(const QString& Arquivo, TInfoCertificado& Info) {
    QFile f(Arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray dados = f.readAll();
    const TX509 cert = LerX509(dados, QFileInfo(Arquivo).suffix().toLower());
    if (cert == nullptr)
        return false;
    // Info is written only from here on; when the file cannot be read it keeps what the caller had
    // in it.
    const QString cn = NomeComum(X509_get_subject_name(cert.get()));
    const int doisPontos = cn.indexOf(QLatin1Char(':'));
    Info.NumeroSerie = NumeroSerie(cert.get());
    Info.RazaoSocial = doisPontos >= 0 ? cn.left(doisPontos) : cn;
    Info.CNPJ = CNPJDoOtherName(cert.get());
    // The fallback takes the number after the colon: "EMPRESA LTDA:12345678000195" gives name and
    // CNPJ. An 11-digit CPF there does not match and the CNPJ stays empty.
    if (Info.CNPJ.isEmpty() && doisPontos >= 0) {
        static const QRegularExpression kCatorze(QStringLiteral("^\\s*(\\d{14})"));
        const QRegularExpressionMatch m = kCatorze.match(cn.mid(doisPontos + 1));
        if (m.hasMatch())
            Info.CNPJ = m.captured(1);
    }
    Info.Vencimento = Vencimento(cert.get());
    Info.Certificadora = NomeComum(X509_get_issuer_name(cert.get()));
    Info.SubjectName = SubjectRFC2253(cert.get());
    return true;
}

QList<TInfoCertificado> TCertificadoArquivo::Listar(const QString& Pasta) {
    QList<TInfoCertificado> lista;
    // Name filters ignore case by default, so "A.PFX" is found too; a folder that does not exist
    // gives an empty list.
    const QStringList arquivos = QDir(Pasta).entryList(
        {QStringLiteral("*.pem"), QStringLiteral("*.crt"), QStringLiteral("*.cer"),
         QStringLiteral("*.pfx"), QStringLiteral("*.p12")},
        QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString& nome : arquivos) {
        // A fresh record for each file, so no value carries over from the one before.
        TInfoCertificado info;
        if (LerArquivo(QDir(Pasta).filePath(nome), info))
            lista << info;
        else
            GravarLog(tlAlerta,
                      QStringLiteral("[TCertificadoArquivo] Certificado ilegível ignorado: ") +
                          QDir(Pasta).filePath(nome),
                      true);
    }
    return lista;
}
