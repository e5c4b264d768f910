#include "U_NatRec_CST.h"

#include "U_PesquisaTabelaCodigo.h"
#include "U_VorstalException.h"

using namespace PesquisaTabelaCodigo;

namespace {

const QString kCodigoNatRec = QStringLiteral("n.cod_fnat_rec");

TConsultaCodigo ConsultaNatRec() {
    TConsultaCodigo c;
    c.Tabela = QStringLiteral("tab_fnat_rec_cst n");
    c.Chave = kCodigoNatRec;
    c.Descricao = Concatenar({kCodigoNatRec, Separador(), QStringLiteral("n.des_fnat_rec")});
    c.Colunas = {QStringLiteral("n.des_fnat_rec")};
    c.Ordem = kCodigoNatRec;
    return c;
}

// Natures still valid after the date: no end date, or one after it.
QString Vigente(const QDate& DataReferencia, TTipoBD TipoBD) {
    if (!DataReferencia.isValid())
        return QStringLiteral("n.dta_termino is null");
    return QStringLiteral("(n.dta_termino > ") + TDialetoSQL::DataToSQL(TipoBD, DataReferencia) +
           QStringLiteral(" or n.dta_termino is null)");
}

}  // namespace

TNatRec_CST::TNatRec_CST(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TClasseNegocio(ConexaoServidor, parent) {}

void TNatRec_CST::EfetuarPreValidacao() {
    TClasseNegocio::EfetuarPreValidacao();
    if (cod_fcst.trimmed().isEmpty())
        throw EVorstalAlert(QStringLiteral("O código da situação tributária é obrigatório!"));
    if (cod_fnat_rec.trimmed().isEmpty())
        throw EVorstalAlert(QStringLiteral("O código da natureza de receita é obrigatório!"));
    if (des_fnat_rec.trimmed().isEmpty())
        throw EVorstalAlert(QStringLiteral("A descrição da natureza de receita é obrigatória!"));
}

QString TNatRec_CST::SQLListaCadastro() {
    return QStringLiteral(
        "select cod_fcst, cod_fnat_rec, des_fnat_rec, dta_inicio, dta_termino from "
        "tab_fnat_rec_cst");
}

QString TNatRec_CST::RetornarDescCampo(const QString& NomeCampo) {
    const QString n = NomeCampo.toLower();
    if (n == QLatin1String("cod_fcst"))
        return QStringLiteral("CST");
    if (n == QLatin1String("cod_fnat_rec"))
        return QStringLiteral("Nat. Receita");
    if (n == QLatin1String("des_fnat_rec"))
        return QStringLiteral("Descrição Nat. Receita");
    if (n == QLatin1String("dta_inicio"))
        return QStringLiteral("Data Inicial");
    if (n == QLatin1String("dta_termino"))
        return QStringLiteral("Data Final");
    return QString();
}

QString TNatRec_CST::SQLComboNatRec_CST(const QString& Valor, const QString& CST,
                                        const QDate& DataReferencia, TTipoBD TipoBD) {
    return SQLPesquisa(ConsultaNatRec(), Valor,
                       CodigoIgualTexto(QStringLiteral("n.cod_fcst"), CST.trimmed()) +
                           QStringLiteral(" and ") + Vigente(DataReferencia, TipoBD));
}

QString TNatRec_CST::SQLComboNatRec_CST(qint64 /*Valor*/, qint64 CST, const QDate& DataReferencia,
                                        TTipoBD TipoBD) {
    TConsultaCodigo c = ConsultaNatRec();
    c.Ordem.clear();
    return SQLCodigo(c, CodigoTextoIgualInteiro(QStringLiteral("n.cod_fcst"), CST) +
                            QStringLiteral(" and ") + Vigente(DataReferencia, TipoBD));
}
