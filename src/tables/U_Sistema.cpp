/*
 * Loads, checks and labels the rows of a code-and-name table, and builds the SQL for its register
 * list and its combo. Loading and validation both run the base class first and then handle the two
 * text fields. The combo query is static, so it needs no loaded object; it joins a typed search
 * with one fixed code.
 */
#include "U_Sistema.h"

#include "U_Field.h"
#include "U_PesquisaTabelaCodigo.h"
#include "U_VorstalException.h"

using namespace PesquisaTabelaCodigo;

TSistema::TSistema(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TClasseNegocio(ConexaoServidor, parent) {}

TSistema::~TSistema() = default;

void TSistema::DataSetToAtributoFixo(TClientDataSet* DataSet) {
    TClasseNegocio::DataSetToAtributoFixo(DataSet);
    // The base has already been called with the null dataset; the fields below keep their previous
    // values.
    if (!DataSet)
        return;
    cod_fsistema = DataSet->FieldByName(QStringLiteral("cod_fsistema"))->AsString();
    nom_fsistema = DataSet->FieldByName(QStringLiteral("nom_fsistema"))->AsString();
    Fflg_status_reg = DataSet->FieldByName(QStringLiteral("flg_status_reg"))->AsInteger();
}

void TSistema::EfetuarPreValidacao() {
    TClasseNegocio::EfetuarPreValidacao();
    // Trimming serves only this test: a code of blanks is refused, but an accepted one keeps its
    // surrounding blanks.
    if (cod_fsistema.trimmed().isEmpty())
        throw EVorstalAlert(QStringLiteral("O código do sistema é obrigatório!"));
    if (nom_fsistema.trimmed().isEmpty())
        throw EVorstalAlert(QStringLiteral("O nome do sistema é obrigatório!"));
}

QString TSistema::RetornarDescCampo(const QString& NomeCampo) {
    const QString n = NomeCampo.toUpper();
    if (n == QLatin1String("COD_FSISTEMA"))
        return QStringLiteral("Código");
    if (n == QLatin1String("NOM_FSISTEMA"))
        return QStringLiteral("Descrição");
    // An unknown field gives a null string; the base class is not consulted.
    return QString();
}

QString TSistema::SQLListaCadastro() {
    return QStringLiteral(
        "select s.cod_fsistema, s.nom_fsistema, s.flg_status_reg from tab_fsistema s");
}

QString TSistema::SQLComboSistema(const QString& Valor) {
    TConsultaCodigo c;
    c.Tabela = QStringLiteral("tab_fsistema s");
    c.Chave = QStringLiteral("s.cod_fsistema");
    c.Descricao = Concatenar(
        {QStringLiteral("s.cod_fsistema"), Separador(), QStringLiteral("s.nom_fsistema")});
    // The parentheses keep the "or" as one term should the condition be joined to others with
    // "and".
    c.Ordem = QStringLiteral("s.nom_fsistema");
    // The program's own system is always offered.
    return SQLCodigo(
        c, QLatin1Char('(') + CondicaoPesquisa(c.Descricao, Valor) + QStringLiteral(" or ") +
               CodigoIgualTexto(QStringLiteral("s.cod_fsistema"), QStringLiteral("LEDRAVON01")) +
               QLatin1Char(')'));
}
