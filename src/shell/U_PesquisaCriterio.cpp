/*
 * Ties a criterion row to its parent filter, lists the parent's criteria and checks a criterion's
 * fields before use. The parent has to be a TPesquisa: its four key values are copied when the
 * object is built, while the listing reads them again from the parent, so it follows the parent's
 * present key and not the copy. The listing also takes its description lists from the parent. The
 * checks stop at the first missing field by raising EVorstalAlert.
 */
#include "U_PesquisaCriterio.h"

#include "U_ConexaoServidor.h"
#include "U_Pesquisa.h"
#include "U_VorstalException.h"

TPesquisaCriterio::TPesquisaCriterio(TConexaoServidor* ConexaoServidor, TClasseNegocio* ObjetoPai,
                                     QObject* parent)
    : TClasseNegocioFilho(ConexaoServidor, ObjetoPai, parent) {
    // Called in this constructor because a virtual call made by the base constructor could not
    // reach this class's override.
    AcertarChaveObjetoFilho(ObjetoPai);
}

TPesquisaCriterio::~TPesquisaCriterio() = default;

void TPesquisaCriterio::AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai) {
    const auto* pai = qobject_cast<const TPesquisa*>(ObjetoPai);
    // With a null parent, or one of another class, the key fields keep their values and no error
    // is raised.
    if (pai == nullptr)
        return;
    Fcnpj_licenca = pai->cnpj_licenca();
    Fcod_usuario = pai->cod_usuario();
    chv_pesquisa = pai->chv_pesquisa;
    num_pesquisa = pai->num_pesquisa;
}

QString TPesquisaCriterio::SQLListarFilhos() {
    auto* pai = qobject_cast<TPesquisa*>(FObjetoNegocioPai);
    if (pai == nullptr)
        return QString();
    // Each SQLLookupCase fragment is followed by the next column with no comma between, so the
    // fragment has to end with its own. Texto has to supply the quotes of the text key parts; the
    // numbers are written bare.
    return QStringLiteral(
               "SELECT cnpj_licenca, cod_usuario, chv_pesquisa, num_pesquisa, "
               "num_criterio, flg_operador_logico, ") +
           pai->SQLLookupCase(QString(), QStringLiteral("flg_operador_logico"),
                              QStringLiteral("des_operador_logico"),
                              QStringLiteral("Desconhecido  "), QStringLiteral("codigo"),
                              QStringLiteral("descricao"), pai->DataSetOperadorlogico()) +
           QStringLiteral(" nom_campo, ") +
           pai->SQLLookupCase(QString(), QStringLiteral("nom_campo"), QStringLiteral("des_campo"),
                              QString(), QStringLiteral("nom_campo"), QStringLiteral("des_campo"),
                              pai->DatasetCampo()) +
           QStringLiteral(" flg_operador_relacional, ") +
           pai->SQLLookupCase(QString(), QStringLiteral("flg_operador_relacional"),
                              QStringLiteral("des_operador_relacional"),
                              QStringLiteral("Desconhecidíssimamente"), QStringLiteral("codigo"),
                              QStringLiteral("descricao"), pai->DataSetOperadorRelacional()) +
           QStringLiteral(
               "des_conteudo_busca_1, des_conteudo_busca_2, flg_conteudo1_vazio, "
               "flg_conteudo2_vazio from tab_pesquisa_criterio Where cnpj_licenca = ") +
           TConexaoServidor::Texto(pai->cnpj_licenca()) + QStringLiteral(" and cod_usuario = ") +
           QString::number(pai->cod_usuario()) + QStringLiteral(" and chv_pesquisa = ") +
           TConexaoServidor::Texto(pai->chv_pesquisa) + QStringLiteral(" and num_pesquisa = ") +
           QString::number(pai->num_pesquisa) + QStringLiteral(" order by num_criterio");
}

void TPesquisaCriterio::EfetuarPreValidacao() {
    TClasseNegocioFilho::EfetuarPreValidacao();
    // Zero is the field's initial value and stands for "not informed".
    if (num_criterio == 0)
        throw EVorstalAlert(QStringLiteral("O Número do Criterio deve ser informado!"));
    if (flg_operador_logico.isEmpty())
        throw EVorstalAlert(QStringLiteral("A Condição da Pesquisa deve ser informada!"));
    if (nom_campo.isEmpty())
        throw EVorstalAlert(QStringLiteral("O Campo de deve ser informado!"));
    if (flg_operador_relacional.isEmpty())
        throw EVorstalAlert(QStringLiteral("O Critério da Pesquisa deve ser informado!"));
    // toInt gives 0 for a code that is not a number, so such a code goes on to require the first
    // value.
    if (flg_operador_relacional.toInt() >= 10)
        return;  // the null comparisons take no value
    // The one comparison with two ends, so both are required; "07", for example, skips this block
    // and needs just the first value.
    if (flg_operador_relacional == QLatin1String("06")) {
        if (des_conteudo_busca_1.isEmpty())
            throw EVorstalAlert(QStringLiteral("O Conteúdo da busca inicial deve ser informado!"));
        if (des_conteudo_busca_2.isEmpty())
            throw EVorstalAlert(QStringLiteral("O Conteúdo da busca final deve ser informado!"));
        return;
    }
    if (des_conteudo_busca_1.isEmpty())
        throw EVorstalAlert(QStringLiteral("O Conteúdo da busca deve ser informado!"));
}
