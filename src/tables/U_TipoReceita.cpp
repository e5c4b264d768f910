/*
 * Serves the revenue-type tables of several taxes with one implementation, taking table, column
 * and tax names from a family descriptor instead of fixed text. Loading copies a dataset row into
 * the object, validation refuses a blank code or description, and the two static lookups build
 * their SQL from what Consulta assembles. Column names are matched against the descriptor, so
 * labels and widths follow whichever tax the object was created for.
 */
#include "U_TipoReceita.h"

#include "U_ClientDataSet.h"
#include "U_Field.h"
#include "U_PesquisaTabelaCodigo.h"
#include "U_VorstalException.h"

using namespace PesquisaTabelaCodigo;

namespace {

// The alias c in the table text must agree with the prefix on both columns. For IRPJ this gives
// the table "tab_tipo_receita_irpj c" and the key "c.cod_tipo_receita_irpj".
TConsultaCodigo Consulta(const TFamiliaTipoReceita& f) {
    TConsultaCodigo c;
    c.Tabela = f.Tabela + QStringLiteral(" c");
    c.Chave = QStringLiteral("c.") + f.CampoCodigo;
    c.Descricao = Concatenar({c.Chave, Separador(), QStringLiteral("c.") + f.CampoDescricao});
    c.Ordem = c.Chave;
    return c;
}

}  // namespace

// FFamilia is a reference, so the descriptor must outlive the object; a temporary passed here
// would dangle.
TTipoReceita::TTipoReceita(TConexaoServidor* ConexaoServidor, const TFamiliaTipoReceita& Familia,
                           QObject* parent)
    : TClasseNegocio(ConexaoServidor, parent), FFamilia(Familia) {}

TTipoReceita::~TTipoReceita() = default;

QString TTipoReceita::SQLListaCadastro() {
    return QStringLiteral("select c.") + FFamilia.CampoCodigo + QStringLiteral(", c.") +
           FFamilia.CampoDescricao + QStringLiteral(", c.dta_inclusao from ") + FFamilia.Tabela +
           QStringLiteral(" c ");
}

void TTipoReceita::DataSetToAtributoFixo(TClientDataSet* DataSet) {
    TClasseNegocio::DataSetToAtributoFixo(DataSet);
    // The base has already run when a null DataSet is turned away here, and this class's
    // attributes keep their previous values.
    if (DataSet == nullptr)
        return;
    FCodigo = DataSet->FieldByName(FFamilia.CampoCodigo)->AsString();
    FDescricao = DataSet->FieldByName(FFamilia.CampoDescricao)->AsString();
    dta_inclusao = DataSet->FieldByName(QStringLiteral("dta_inclusao"))->AsTDateTime();
}

void TTipoReceita::EfetuarPreValidacao() {
    TClasseNegocio::EfetuarPreValidacao();
    if (FCodigo.trimmed().isEmpty())
        throw EVorstalAlert(QStringLiteral("O código de Tipo de Receita do %1 é obrigatório!")
                                .arg(FFamilia.Imposto));
    if (FDescricao.trimmed().isEmpty())
        throw EVorstalAlert(QStringLiteral("A descrição do Tipo de Receita do %1 é obrigatória!")
                                .arg(FFamilia.Imposto));
}

QString TTipoReceita::RetornarDescCampo(const QString& NomeCampo) {
    if (NomeCampo.compare(FFamilia.CampoCodigo, Qt::CaseInsensitive) == 0)
        return QStringLiteral("Código");
    if (NomeCampo.compare(FFamilia.CampoDescricao, Qt::CaseInsensitive) == 0)
        return QStringLiteral("Descrição");
    if (NomeCampo.compare(QLatin1String("dta_inclusao"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Data de Cadastro");
    // A column outside these three gets an empty label; the base class is not asked.
    return QString();
}

void TTipoReceita::FormatarCampoDataSet(TField* Campo) {
    TClasseNegocio::FormatarCampoDataSet(Campo);
    if (Campo == nullptr)
        return;
    if (Campo->FieldName().compare(FFamilia.CampoCodigo, Qt::CaseInsensitive) == 0)
        Campo->SetDisplayWidth(15);
    else if (Campo->FieldName().compare(FFamilia.CampoDescricao, Qt::CaseInsensitive) == 0)
        Campo->SetDisplayWidth(70);
}

QString TTipoReceita::SQLCombo(const TFamiliaTipoReceita& Familia, const QString& Valor) {
    return SQLPesquisa(Consulta(Familia), Valor);
}

QString TTipoReceita::SQLComboChave(const TFamiliaTipoReceita& Familia, const QString& Valor) {
    const TConsultaCodigo c = Consulta(Familia);
    // Blanks are trimmed on both sides, so " 0220" finds a code stored as "0220 ".
    return SQLCodigo(
        c, QStringLiteral("trim(") + c.Chave + QStringLiteral(") = ") + Texto(Valor.trimmed()));
}
