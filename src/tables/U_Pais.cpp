/*
 * Builds the country lookups and the basic list, and loads and checks a country row. Both
 * SQLComboPais overloads start from the same ConsultaPais description and differ only in the
 * condition they give SQLCodigo: a typed search or one exact code.
 */
#include "U_Pais.h"

#include "U_Field.h"
#include "U_PesquisaTabelaCodigo.h"
#include "U_VorstalException.h"

using namespace PesquisaTabelaCodigo;

namespace {

// The prefix p is the alias set in ConsultaPais, so the two must change together.
const QString kCodigo = QStringLiteral("p.cod_fpais");

TConsultaCodigo ConsultaPais() {
    TConsultaCodigo c;
    c.Tabela = QStringLiteral("tab_fpais p");
    c.Chave = kCodigo;
    c.Descricao = Concatenar({kCodigo, Separador(), QStringLiteral("p.des_pais")});
    c.Ordem = QStringLiteral("p.des_pais");
    return c;
}

}  // namespace

TPais::TPais(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TClasseNegocio(ConexaoServidor, parent) {}

TPais::~TPais() = default;

void TPais::DataSetToAtributoFixo(TClientDataSet* DataSet) {
    TClasseNegocio::DataSetToAtributoFixo(DataSet);
    if (!DataSet)
        return;
    cod_fpais = DataSet->FieldByName(QStringLiteral("cod_fpais"))->AsInteger();
    des_pais = DataSet->FieldByName(QStringLiteral("des_pais"))->AsString();
    dta_pais = DataSet->FieldByName(QStringLiteral("dta_pais"))->AsTDateTime();
}

void TPais::EfetuarPreValidacao() {
    TClasseNegocio::EfetuarPreValidacao();
    // Zero is the value of a code never filled in, so it cannot identify a country.
    if (cod_fpais == 0)
        throw EVorstalAlert(QStringLiteral("O código do País é obrigatório!"));
}

QString TPais::RetornarDescCampo(const QString& NomeCampo) {
    const QString n = NomeCampo.toUpper();
    if (n == QLatin1String("COD_FPAIS"))
        return QStringLiteral("Código");
    if (n == QLatin1String("DES_PAIS"))
        return QStringLiteral("País");
    if (n == QLatin1String("DTA_PAIS"))
        return QStringLiteral("Data");
    return QString();
}

QString TPais::SQLListaCadastro() {
    return QStringLiteral("select p.cod_fpais, p.des_pais, p.dta_pais from tab_fpais p");
}

QString TPais::SQLComboPais(const QString& Valor) {
    // The search runs over the combined code and name text, so either can be typed. The
    // parentheses keep the "or" for 1058 a single condition beside whatever it is joined to.
    const TConsultaCodigo c = ConsultaPais();
    // Brazil is always offered.
    return SQLCodigo(c, QLatin1Char('(') + CondicaoPesquisa(c.Descricao, Valor) +
                            QStringLiteral(" or ") + CodigoIgualInteiro(kCodigo, 1058) +
                            QLatin1Char(')'));
}

QString TPais::SQLComboPais(qint64 Valor) {
    return SQLCodigo(ConsultaPais(), CodigoIgualInteiro(kCodigo, Valor));
}
