/*
 * Keeps the NCM/TIPI rows in memory, exports the table to CSV and builds the NCM lookup queries.
 * The typed lookups are assembled from shared pieces: a select over a derived table aliased "x", a
 * search condition and a common order, with the finished statement upper-cased. The lookup by
 * number reads the table directly instead. An empty IPI rate is kept apart from zero throughout
 * loading and defaulting.
 */
#include "U_TIPI.h"

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_DataSetToCSVVorstal.h"
#include "U_Field.h"
#include "U_PesquisaTabelaCodigo.h"
#include "U_VorstalException.h"
#include "U_Win1252.h"

using namespace PesquisaTabelaCodigo;

namespace {

// The EX code as two digits, as the server's lpad(text, 2, '0') writes it.
const QString kEX = QStringLiteral("lpad(x.cod_ftipi::text, 2, '0')");

// Every row whose NCM has an EX-0 row, with the description the lookups show: the row's own
// for EX 0; for any other EX, the NCM's description, a blank and the row's own.
QString TabelaDescricoes() {
    // The join finds at most one EX-0 row per NCM because the pair is the table's key, so no row
    // is repeated. The server's concat reads a null as empty text, so a missing description on one
    // side does not blank the other. With "CAVALOS" at EX 0 and "PUROS" at EX 1, the EX-1 row
    // shows "CAVALOS PUROS".
    return QStringLiteral(
        "(select t.cod_fncm, t.cod_ftipi, case when t.cod_ftipi = 0 then t.des_ncm "
        "else concat(n.des_ncm, ' ', t.des_ncm) end as descricao "
        "from tab_ftipi t join tab_ftipi n on n.cod_fncm = t.cod_fncm and n.cod_ftipi = 0) x");
}

// NCM "." EX " - " description.
QString DescCompleta() {
    // For NCM 01012100, EX 1, the text reads "01012100.01 - CAVALOS PUROS".
    return Concatenar({QStringLiteral("x.cod_fncm"), QStringLiteral("'.'"), kEX, Separador(),
                       QStringLiteral("x.descricao")});
}

// The lookup text, cut to 153 characters and "..." when longer than 156.
QString DescCombo() {
    // The limits agree: 153 characters plus the three dots make 156, the longest text shown uncut.
    // The one arg call fills every %1, so the whole expression is repeated in the SQL.
    const QString d = DescCompleta();
    return QStringLiteral(
               "case when length(%1) <= 156 then %1 else concat(substr(%1, 1, 153), "
               "'...') end")
        .arg(d);
}

// The select list of the typed NCM lookups; with the genre (the NCM's first two digits) or not.
QString SelecaoNCM(bool ComGenero) {
    // The text ends right after the derived table, so callers append " where " and then the order.
    // Conditions must use the alias "x".
    QString sql = QStringLiteral("select x.cod_fncm as CHAVE_COMBO, ");
    if (ComGenero)
        sql += QStringLiteral("substr(x.cod_fncm, 1, 2) as COD_FGENERO, ");
    return sql + DescCombo() + QStringLiteral(" as DESC_COMBO, ") + DescCompleta() +
           QStringLiteral(" as Desc_Completa, x.cod_ftipi as COD_FTIPI, ") +
           Concatenar({QStringLiteral("x.cod_fncm"), QStringLiteral("'.'"), kEX}) +
           QStringLiteral(" as COD_FNCM_EX from ") + TabelaDescricoes();
}

// Within an NCM, the EX-0 row comes ahead of its exceptions.
QString OrdemNCM() {
    return QStringLiteral(" order by x.cod_fncm, x.cod_ftipi");
}

// The EX code as the server's lpad(text, 2, '0') gives it: padded, or cut, to two characters.
QString DoisDigitos(qint64 Valor) {
    // 5 gives "05", 12 stays "12" and 123 is cut to "12". It must match kEX, since the search by
    // EX compares the two.
    const QString s = QString::number(Valor);
    return s.size() >= 2 ? s.left(2) : s.rightJustified(2, QLatin1Char('0'));
}

// Whether every text of the dataset has its Windows-1252 byte.
bool CabeEmWin1252(TClientDataSet& DataSet) {
    for (DataSet.First(); !DataSet.Eof(); DataSet.Next())
        for (int i = 0; i < DataSet.FieldCount(); ++i) {
            const QString t = DataSet.Fields(i)->AsString();
            // A character without a byte does not survive encoding and decoding, so the text comes
            // back different. One such text settles the answer for the whole dataset.
            if (Win1252::Decodificar(Win1252::Codificar(t)) != t)
                return false;
        }
    return true;
}

}  // namespace

TTIPI::TTIPI(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TClasseNegocio(ConexaoServidor, parent) {}

TTIPI::~TTIPI() = default;

void TTIPI::DataSetToAtributoFixo(TClientDataSet* DataSet) {
    TClasseNegocio::DataSetToAtributoFixo(DataSet);
    if (!DataSet)
        return;
    cod_fNCM = DataSet->FieldByName(QStringLiteral("cod_fncm"))->AsString();
    cod_fTIPI = DataSet->FieldByName(QStringLiteral("cod_ftipi"))->AsInteger();
    des_NCM = DataSet->FieldByName(QStringLiteral("des_ncm"))->AsString();
    Cod_Unidade = DataSet->FieldByName(QStringLiteral("cod_unidade"))->AsString();
    // The raw value is passed on, not a number, so that a null rate reaches the setter as null and
    // does not become 0.
    SetAlq_IPI(DataSet->FieldByName(QStringLiteral("alq_ipi"))->Value());
    dta_Vigencia = DataSet->FieldByName(QStringLiteral("dta_vigencia"))->AsTDateTime();
    dta_Validade = DataSet->FieldByName(QStringLiteral("dta_validade"))->AsTDateTime();
    dta_integracao = DataSet->FieldByName(QStringLiteral("dta_integracao"))->AsTDateTime();
    flg_ativo = DataSet->FieldByName(QStringLiteral("flg_ativo"))->AsString();
}

void TTIPI::AcertaValorDefault(TField* Campo) {
    // Returning early leaves the rate field as it is; all other fields, and a null pointer, go on
    // to the base.
    if (Campo != nullptr &&
        Campo->FieldName().compare(QLatin1String("alq_ipi"), Qt::CaseInsensitive) == 0)
        return;
    TClasseNegocio::AcertaValorDefault(Campo);
}

void TTIPI::SetAlq_IPI(const QVariant& Valor) {
    const bool vazio =
        !Valor.isValid() || Valor.isNull() ||
        (Valor.typeId() == QMetaType::QString && Valor.toString().trimmed().isEmpty());
    // Null, invalid and blank text all become one null variant, while 0 is kept as a real rate.
    Alq_IPI = vazio ? QVariant() : Valor;
}

void TTIPI::EfetuarPreValidacao() {
    TClasseNegocio::EfetuarPreValidacao();
    // EX 0 is valid, being the NCM's own row, so only negative values are refused.
    if (cod_fNCM.trimmed().isEmpty() || cod_fTIPI < 0)
        throw EVorstalAlert(QStringLiteral("O código do NCM é obrigatório!"));
    if (des_NCM.trimmed().isEmpty())
        throw EVorstalAlert(QStringLiteral("A Descrição do NCM é obrigatória!"));
}

QString TTIPI::RetornarDescCampo(const QString& NomeCampo) {
    const QString n = NomeCampo.toUpper();
    if (n == QLatin1String("COD_FNCM"))
        return QStringLiteral("NCM");
    if (n == QLatin1String("COD_FTIPI"))
        return QStringLiteral("EX");
    if (n == QLatin1String("DES_NCM"))
        return QStringLiteral("Descrição");
    if (n == QLatin1String("COD_UNIDADE"))
        return QStringLiteral("Unidade");
    if (n == QLatin1String("ALQ_IPI"))
        return QStringLiteral("% IPI");
    if (n == QLatin1String("DTA_VIGENCIA"))
        return QStringLiteral("Data Vigência");
    if (n == QLatin1String("DTA_VALIDADE"))
        return QStringLiteral("Data Validade");
    if (n == QLatin1String("DTA_INTEGRACAO"))
        return QStringLiteral("Data Integração");
    if (n == QLatin1String("FLG_ATIVO"))
        return QStringLiteral("Status");
    return QString();
}

void TTIPI::FormatarCampoDataSet(TField* Campo) {
    TClasseNegocio::FormatarCampoDataSet(Campo);
    // Runs after the base so that the four decimals replace whatever format the base gave the
    // rate.
    if (Campo != nullptr &&
        Campo->FieldName().compare(QLatin1String("ALQ_IPI"), Qt::CaseInsensitive) == 0) {
        Campo->SetDisplayFormat(QStringLiteral("#,##0.0000"));
        Campo->SetEditFormat(QStringLiteral("###0.0000"));
    }
}

QString TTIPI::SQLListaCadastro() {
    return QStringLiteral(
               "select c.cod_fncm, c.cod_ftipi, c.des_ncm, c.cod_unidade, c.alq_ipi, "
               "c.dta_vigencia, c.dta_validade, c.dta_integracao , c.flg_ativo from ") +
           PegarNomeTabelaSQL() + QStringLiteral(" c ");
}

// ------------------------------------------------------------------ export

QString TTIPI::SQLExportaTIPI() {
    // Selects every column, so the export also carries those the import skips, such as
    // dta_integracao.
    return QStringLiteral("SELECT * FROM tab_ftipi ");
}

void TTIPI::ExportaTIPI(const QString& Caminho) {
    // Declared before the exporter, which holds a pointer to it, so the dataset outlives its user.
    TClientDataSet ds;
    ConexaoServidor()->AbrirSQL(SQLExportaTIPI(), ds);
    TDataSetToCSVVorstal csv;
    csv.SetCaractereSeparador(QStringLiteral(";"));
    // Descriptions hold ";" and line breaks: quoted, they come back whole on import. A text
    // Windows-1252 cannot hold turns the file to UTF-8, which the import reads too.
    csv.SetAspas(true);
    // Needs the dataset already open, as the choice of encoding reads every row until a text does
    // not fit.
    csv.SetUtf8(!CabeEmWin1252(ds));
    csv.SetDataSet(&ds);
    csv.SetPathDestino(Caminho);
    csv.Exportar();
}

// ------------------------------------------------------------------ lookups

QString TTIPI::SQLComboNCM(const QString& valor) {
    // The search runs on the full description, not the shortened one, so words past the cut are
    // still found. Upper-casing the statement also upper-cases the typed text in it; unquoted SQL
    // names are unaffected.
    return (SelecaoNCM(true) + QStringLiteral(" where ") + CondicaoPesquisa(DescCompleta(), valor) +
            OrdemNCM())
        .toUpper();
}

QString TTIPI::SQLComboNCM(const QString& genero, const QString& valor) {
    Q_UNUSED(genero);
    return (SelecaoNCM(false) + QStringLiteral(" where ") +
            CondicaoPesquisa(DescCompleta(), valor) + OrdemNCM())
        .toUpper();
}

QString TTIPI::SQLComboNCM(qint64 ex, const QString& genero, const QString& valor) {
    Q_UNUSED(genero);
    // Here the EX leads, so for EX 1 and typed "0101" the search text is "01.0101", against rows
    // reading "01.01012100 - ...".
    const QString texto = Concatenar({kEX, QStringLiteral("'.'"), QStringLiteral("x.cod_fncm"),
                                      Separador(), QStringLiteral("x.descricao")});
    // The numeric test is needed beside the text search: both EX 12 and EX 123 read "12" once cut
    // to two characters.
    return (SelecaoNCM(false) + QStringLiteral(" where ") +
            CodigoIgualInteiro(QStringLiteral("x.cod_ftipi"), ex) + QStringLiteral(" and ") +
            CondicaoPesquisa(texto, DoisDigitos(ex) + QLatin1Char('.') + ValorPesquisa(valor)) +
            OrdemNCM())
        .toUpper();
}

QString TTIPI::SQLComboNCM(qint64 valor) {
    TConsultaCodigo c;
    c.Tabela = QStringLiteral("tab_ftipi t");
    c.Chave = QStringLiteral("t.cod_fncm");
    c.Descricao =
        Concatenar({QStringLiteral("t.cod_fncm"), Separador(), QStringLiteral("t.des_ncm")});
    c.Ordem = QStringLiteral("t.des_ncm");
    // Comparing as a number lets 1012100 find "01012100". With no join to the EX-0 row, exceptions
    // are listed too, each under its own description alone.
    return SQLCodigo(c, CodigoTextoIgualInteiro(QStringLiteral("t.cod_fncm"), valor));
}
