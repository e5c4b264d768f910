/*
 * Lists and checks the substitute-taxpayer registrations of an establishment. The parent's key is
 * copied at construction and again before listing, so both a new row and the query belong to the
 * parent. The check before saving also normalises the number held in the object.
 */
#include "U_estabelecimentoiest.h"

#include "U_ConexaoServidor.h"
#include "U_DocumentosFiscais.h"
#include "U_Estabelecimento.h"
#include "U_FiltroLicenca.h"
#include "U_FuncoesBasicas.h"
#include "U_VorstalException.h"

Testabelecimentoiest::Testabelecimentoiest(TConexaoServidor* ConexaoServidor,
                                           TClasseNegocio* ObjetoPai, QObject* parent)
    : TClasseNegocioFilho(ConexaoServidor, ObjetoPai, parent) {
    if (ObjetoPai != nullptr)
        AcertarChaveObjetoFilho(ObjetoPai);
}

Testabelecimentoiest::~Testabelecimentoiest() = default;

void Testabelecimentoiest::AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai) {
    const auto* pai = qobject_cast<const TEstabelecimento*>(ObjetoPai);
    // A parent of another class leaves the key untouched.
    if (pai == nullptr)
        return;
    cod_fcontribuinte = pai->cod_fcontribuinte;
    cod_festabelecimento = pai->cod_festabelecimento;
    Setcnpj_licenca(pai->cnpj_licenca());
}

QString Testabelecimentoiest::SQLListarFilhos() {
    // Copies the key again, since the parent's may have changed after construction.
    if (FObjetoNegocioPai != nullptr)
        AcertarChaveObjetoFilho(FObjetoNegocioPai);
    return QStringLiteral(
               "select * from tab_festabelecimento_ie_st where cod_festabelecimento = "
               "%1 and cod_fcontribuinte = %2%3")
        .arg(TConexaoServidor::Texto(cod_festabelecimento),
             TConexaoServidor::Texto(cod_fcontribuinte), FiltroLicenca(cnpj_licenca()));
}

void Testabelecimentoiest::EfetuarPreValidacao() {
    TClasseNegocioFilho::EfetuarPreValidacao();
    // Other operations, such as a deletion, skip these rules, so a row with a wrong number can
    // still be removed.
    if (FTipoOperacao != toInclusao && FTipoOperacao != toAlteracao)
        return;
    if (cod_fuf.trimmed().isEmpty())
        throw EVorstalAlert(QStringLiteral("A Unidade da Federaçao é Obrigatória!"));
    if (FuncoesBasicas::SomenteNumeros(num_ie_st).isEmpty())
        throw EVorstalError(QStringLiteral("Inscrição estadual é obrigatória!"));
    // A number with letters, such as "12A34", skips both the digit cleaning and the check for the
    // state.
    if (!FuncoesBasicas::SomenteLetras(num_ie_st).isEmpty())
        return;
    // "12.345-6" becomes "123456" in the object itself, and stays so even when the check below
    // raises its alert.
    num_ie_st = FuncoesBasicas::SomenteNumeros(num_ie_st);
    if (!TDocumentosFiscais::ValidaInscricaoEstadual(num_ie_st, cod_fuf.trimmed()))
        throw EVorstalAlert(
            QStringLiteral("A Inscrição Estadual Inválida para o estado Informado!"));
}
