/*
 * Links a certificate to its establishment, builds the query for an establishment's certificates
 * and scrambles typed passwords. The key and the tenant are taken from the parent at construction
 * and again before each listing. Passwords pass through SenhaCriptografada, which needs an INI
 * file to find the scrambling key.
 */
#include "U_Certificado.h"

#include "U_ArquivoIni.h"
#include "U_ChaveCriptografia.h"
#include "U_ConexaoServidor.h"
#include "U_DM_Dados.h"
#include "U_Estabelecimento.h"
#include "U_Field.h"
#include "U_FiltroLicenca.h"
#include "U_FuncoesBasicas.h"
#include "U_VorstalException.h"

TCertificado::TCertificado(TConexaoServidor* ConexaoServidor, TClasseNegocio* ObjetoPai,
                           QObject* parent)
    : TClasseNegocioFilho(ConexaoServidor, ObjetoPai, parent) {
    if (ObjetoPai != nullptr)
        AcertarChaveObjetoFilho(ObjetoPai);
}

TCertificado::~TCertificado() = default;

void TCertificado::AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai) {
    const auto* pai = qobject_cast<const TEstabelecimento*>(ObjetoPai);
    // Without an establishment as parent, the key and the tenant stay as they were.
    if (pai == nullptr)
        return;
    cod_fcontribuinte = pai->cod_fcontribuinte;
    cod_festabelecimento = pai->cod_festabelecimento;
    Setcnpj_licenca(pai->cnpj_licenca());
}

QString TCertificado::SQLListarFilhos() {
    // Refreshed here because the parent's key may have changed since this object was built.
    if (FObjetoNegocioPai != nullptr)
        AcertarChaveObjetoFilho(FObjetoNegocioPai);
    // The three values go in through one arg call, which replaces all markers in a single pass;
    // with chained calls, a "%2" inside a value would be taken for a marker.
    return QStringLiteral(
               "select * from tab_certificado where cod_fcontribuinte = %1 "
               "and cod_festabelecimento = %2%3 order by num_serie_certificado")
        .arg(TConexaoServidor::Texto(cod_fcontribuinte),
             TConexaoServidor::Texto(cod_festabelecimento), FiltroLicenca(cnpj_licenca()));
}

QString TCertificado::RetornarDescCampo(const QString& NomeCampo) {
    const QString n = NomeCampo.toUpper();
    if (n == QLatin1String("COD_FCONTRIBUINTE"))
        return QStringLiteral("Contribuinte");
    if (n == QLatin1String("COD_FESTABELECIMENTO"))
        return QStringLiteral("Estabelecimento");
    if (n == QLatin1String("DES_SUBJECTNAME_CERT"))
        return QStringLiteral("Nome Certificado");
    if (n == QLatin1String("NUM_SERIE_CERTIFICADO"))
        return QStringLiteral("Núm. Serie");
    if (n == QLatin1String("SNH_CERTIFICADO"))
        return QStringLiteral("Senha");
    if (n == QLatin1String("DTA_VENCIMENTO_CERT"))
        return QStringLiteral("Data Vencimento");
    return n;
}

// The base formats the field first, so hiding the password column is the last word.
void TCertificado::FormatarCampoDataSet(TField* Campo) {
    TClasseNegocioFilho::FormatarCampoDataSet(Campo);
    if (Campo != nullptr &&
        Campo->FieldName().compare(QLatin1String("SNH_CERTIFICADO"), Qt::CaseInsensitive) == 0)
        Campo->SetVisible(false);
}

QString TCertificado::SenhaCriptografada(const QString& Senha, const QString& ArquivoIni) {
    // Returns before any key is looked for, so an empty password needs no INI file.
    if (Senha.isEmpty())
        return QString();
    QString ini = ArquivoIni;
    if (ini.isEmpty() && DM_Dados != nullptr && DM_Dados->ArquivoIni() != nullptr)
        ini = DM_Dados->ArquivoIni()->ArquivoCompleto();
    // With neither a given file nor the program's own there is no key, and raising here keeps the
    // password from being stored in clear.
    if (ini.isEmpty())
        throw EVorstalError(
            QStringLiteral("Não foi possível obter a chave de criptografia da senha."));
    return FuncoesBasicas::Criptografar(Senha, ChaveCriptografia::ObterOuCriar(ini));
}

// Replaces the stored text in every case: an empty password leaves snh_certificado empty.
void TCertificado::InformarSenha(const QString& Senha, const QString& ArquivoIni) {
    snh_certificado = SenhaCriptografada(Senha, ArquivoIni);
}
