// Dates and times of the days daylight saving began and ended in Brazil, on a machine of
// America/Sao_Paulo: the midnight the clocks skipped and the hour they went through twice are
// stored, read and formatted as the wall times they are, through the business classes and
// through datasets and bound values, on every access path; a record read and saved again keeps
// them.

#include <gtest/gtest.h>

#include "ConexaoServidorTeste.h"
#include "FusoHorario.h"
#include "U_ClasseNegocio.h"
#include "U_ClientDataSet.h"
#include "U_Field.h"
#include "U_InstrucaoMontada.h"

// A day of each kind of date and time property the persistence base knows.
class TDiaVerao : public TClasseNegocio {
    Q_OBJECT
    Q_PROPERTY(qint64 cod_fdia MEMBER cod_fdia)
    Q_PROPERTY(QString txt_dia MEMBER txt_dia)
    Q_PROPERTY(TDate dta_dia MEMBER dta_dia)
    Q_PROPERTY(TDateTime dth_dia MEMBER dth_dia)
    Q_PROPERTY(QDate dta_qt MEMBER dta_qt)
    Q_PROPERTY(QDateTime dth_qt MEMBER dth_qt)
  public:
    Q_INVOKABLE explicit TDiaVerao(TConexaoServidor* c, QObject* parent = nullptr)
        : TClasseNegocio(c, parent) {}
    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_fdia"); }

    qint64 cod_fdia = 0;
    QString txt_dia;
    TDate dta_dia;
    TDateTime dth_dia;
    QDate dta_qt;
    QDateTime dth_qt;
};

namespace {

struct TDiaMudanca {
    const char* nome;
    QDate dia;
    QTime hora;
};

// The midnights skipped when daylight saving began, and the hour gone through twice when it
// ended (23:xx of the Saturday), 2016 to 2018.
const TDiaMudanca kDias[] = {
    {"began 16/10/2016, midnight", QDate(2016, 10, 16), QTime(0, 0)},
    {"began 15/10/2017, within the skipped hour", QDate(2017, 10, 15), QTime(0, 30, 15)},
    {"began 04/11/2018, midnight", QDate(2018, 11, 4), QTime(0, 0)},
    {"began 04/11/2018, last second skipped", QDate(2018, 11, 4), QTime(0, 59, 59)},
    {"ended 21/02/2016, the hour twice", QDate(2016, 2, 20), QTime(23, 30)},
    {"ended 19/02/2017, midnight after", QDate(2017, 2, 19), QTime(0, 0)},
    {"ended 18/02/2018, the hour twice", QDate(2018, 2, 17), QTime(23, 0, 1)},
    {"ended 18/02/2018, midnight after", QDate(2018, 2, 18), QTime(0, 0)},
};

// What Colunas gives for a row holding the day and time in its four columns.
QString TextoServidor(const TDiaMudanca& k) {
    const QString dia = k.dia.toString(QStringLiteral("yyyy-MM-dd"));
    const QString par = dia + QLatin1Char('|') + dia + QLatin1Char(' ') +
                        k.hora.toString(QStringLiteral("HH:mm:ss"));
    return par + QStringLiteral(" ; ") + par;
}

template <class Contexto>
class DatasHorarioVerao : public ::testing::Test {
  protected:
    void SetUp() override {
        // The zone is read on each conversion: in force before anything is built.
        ASSERT_EQ(QDateTime(QDate(2018, 1, 10), QTime(12, 0)).offsetFromUtc(), -2 * 3600)
            << "the process is not in America/Sao_Paulo's summer time";
        TesteBanco::Executar(QStringLiteral("drop schema if exists %1 cascade; create schema %1; "
                                            "create table %1.tab_fdia (cod_fdia numeric(12) not "
                                            "null, txt_dia varchar(20), dta_dia date, "
                                            "dth_dia timestamp(0), dta_qt date, "
                                            "dth_qt timestamp(0), constraint pk_fdia primary "
                                            "key (cod_fdia))")
                                 .arg(EsquemaTeste()));
        c = Contexto::Criar();
    }
    void TearDown() override {
        if (c && c->InTransaction())
            c->RollBackTransaction();
    }

    // The row's four columns as the server writes them (date|date-time, twice).
    QString Colunas(qint64 codigo) {
        TClientDataSet ds;
        c->AbrirSQL(QStringLiteral("select to_char(dta_dia, 'YYYY-MM-DD') || '|' || "
                                   "to_char(dth_dia, 'YYYY-MM-DD HH24:MI:SS'), "
                                   "to_char(dta_qt, 'YYYY-MM-DD') || '|' || "
                                   "to_char(dth_qt, 'YYYY-MM-DD HH24:MI:SS') "
                                   "from tab_fdia where cod_fdia = %1")
                        .arg(codigo),
                    ds);
        c->RollBackTransaction();
        if (ds.IsEmpty())
            return QStringLiteral("<nenhuma>");
        return ds.Fields(0)->AsString() + QStringLiteral(" ; ") + ds.Fields(1)->AsString();
    }

    TNegocioPtr<TDiaVerao> Dia(qint64 codigo) {
        auto r = TClasseNegocio::Novo<TDiaVerao>(c.get());
        r->cod_fdia = codigo;
        return r;
    }

    TFusoHorario zona{"America/Sao_Paulo"};
    TPastaAplicacaoTeste app;
    std::unique_ptr<TConexaoServidor> c;
};

using ContextosDatas = ::testing::Types<TContextoDBO, TContextoDBX>;
TYPED_TEST_SUITE(DatasHorarioVerao, ContextosDatas, TNomeContexto);

TYPED_TEST(DatasHorarioVerao, BusinessClassesStoreReadAndSaveAgainTheWallTimes) {
    qint64 codigo = 0;
    for (const TDiaMudanca& k : kDias) {
        SCOPED_TRACE(k.nome);
        const QString esperado = TextoServidor(k);
        const QDateTime parede = DataHoraParede(k.dia, k.hora);
        auto r = this->Dia(++codigo);
        r->dta_dia = TDateTime::FromQDate(k.dia);
        r->dth_dia = TDateTime::FromQDateTime(parede);
        r->dta_qt = k.dia;
        r->dth_qt = parede;
        r->Incluir();
        this->c->CommitTransaction();
        ASSERT_EQ(this->Colunas(codigo), esperado);

        // Read back: each property holds what was written.
        auto lido = this->Dia(codigo);
        lido->Ler();
        EXPECT_EQ(lido->dta_dia.ToQDate(), k.dia);
        EXPECT_EQ(lido->dth_dia.ToQDateTime(), parede);
        EXPECT_EQ(lido->dta_qt, k.dia);
        EXPECT_EQ(lido->dth_qt, parede);
        EXPECT_EQ(lido->RetornaValorAtributo(QStringLiteral("DTH_DIA")).toDateTime(), parede);

        // Saved again with another column changed: the dates stay.
        lido->txt_dia = QStringLiteral("alterado");
        lido->Alterar();
        this->c->CommitTransaction();
        EXPECT_EQ(this->Colunas(codigo), esperado);

        // The same values given by name: a date, the text a person types, a date-time.
        auto digitado = this->Dia(codigo + 100);
        const QString texto = k.dia.toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(' ') +
                              k.hora.toString(QStringLiteral("HH:mm:ss"));
        digitado->SetarValorAtributo(QStringLiteral("dta_dia"), QVariant(k.dia));
        digitado->SetarValorAtributo(QStringLiteral("dth_dia"), QVariant(texto));
        digitado->SetarValorAtributo(QStringLiteral("dta_qt"), QVariant(parede));
        digitado->SetarValorAtributo(QStringLiteral("dth_qt"), QVariant(texto));
        digitado->Incluir();
        this->c->CommitTransaction();
        EXPECT_EQ(this->Colunas(codigo + 100), esperado);
    }
}

TYPED_TEST(DatasHorarioVerao, DataSetsAndBoundValuesReadWriteAndFormatTheWallTimes) {
    auto& c = *this->c;
    // Written as bound values of each kind: the dataset's own, and the business classes'.
    QList<QVariantList> linhas;
    qint64 codigo = 0;
    for (const TDiaMudanca& k : kDias) {
        const QDateTime parede = DataHoraParede(k.dia, k.hora);
        linhas << QVariantList{++codigo, QVariant(k.dia), QVariant(parede),
                               QVariant::fromValue(TDateTime::FromQDate(k.dia)),
                               QVariant::fromValue(TDateTime::FromQDateTime(parede))};
    }
    c.CopiarLinhas(QStringLiteral("tab_fdia"),
                   {QStringLiteral("cod_fdia"), QStringLiteral("dta_dia"),
                    QStringLiteral("dth_dia"), QStringLiteral("dta_qt"), QStringLiteral("dth_qt")},
                   linhas);
    c.CommitTransaction();

    TClientDataSet ds;
    c.AbrirSQL(QStringLiteral("select * from tab_fdia order by cod_fdia"), ds);
    c.RollBackTransaction();
    ASSERT_EQ(ds.RecordCount(), int(std::size(kDias)));
    codigo = 0;
    for (const TDiaMudanca& k : kDias) {
        SCOPED_TRACE(k.nome);
        ++codigo;
        EXPECT_EQ(this->Colunas(codigo), TextoServidor(k));
        const QDateTime parede = DataHoraParede(k.dia, k.hora);
        const QString dia = k.dia.toString(QStringLiteral("dd/MM/yyyy"));
        const QString texto =
            k.hora == QTime(0, 0) ? dia : dia + QLatin1Char(' ') + k.hora.toString();

        // Found by the wall time, also when the key was built in the machine's zone.
        ASSERT_TRUE(ds.Locate(QStringLiteral("dth_dia"), QVariant(parede)));
        EXPECT_EQ(ds.FieldByName(QStringLiteral("cod_fdia"))->AsLargeInt(), codigo);
        EXPECT_EQ(ds.FieldByName(QStringLiteral("dta_dia"))->AsDate(), k.dia);
        EXPECT_EQ(ds.FieldByName(QStringLiteral("dta_dia"))->AsDateTime(), DataHoraParede(k.dia));
        EXPECT_EQ(ds.FieldByName(QStringLiteral("dth_dia"))->AsDateTime(), parede);
        EXPECT_EQ(ds.FieldByName(QStringLiteral("dth_qt"))->AsTDateTime(),
                  TDateTime::FromQDateTime(parede));
        EXPECT_EQ(ds.FieldByName(QStringLiteral("dta_dia"))->AsString(), dia);
        EXPECT_EQ(ds.FieldByName(QStringLiteral("dth_dia"))->AsString(), texto);

        // A query with the day as a bound value finds its row.
        TInstrucaoMontada consulta;
        consulta.Sql(QStringLiteral("select cod_fdia from tab_fdia where dta_dia = "))
            .Data(c, k.dia)
            .Sql(QStringLiteral(" order by cod_fdia"));
        TClientDataSet achados;
        c.AbrirInstrucao(consulta.Instrucao(), achados);
        c.RollBackTransaction();
        EXPECT_TRUE(achados.Locate(QStringLiteral("cod_fdia"), QVariant(codigo)));

        // A row of the dataset given to a business class and saved again keeps its values;
        // the dataset's edited copy keeps them too.
        auto r = this->Dia(codigo);
        r->DataSetToAtributo(&ds);
        r->txt_dia = QStringLiteral("regravado");
        r->Alterar();
        c.CommitTransaction();
        EXPECT_EQ(this->Colunas(codigo), TextoServidor(k));
        ds.Edit();
        ds.FieldByName(QStringLiteral("dth_dia"))->SetAsString(texto);
        ds.Post();
        EXPECT_EQ(ds.FieldByName(QStringLiteral("dth_dia"))->AsDateTime(), parede);
    }
}

}  // namespace

#include "DatasHorarioVerao_test.moc"
