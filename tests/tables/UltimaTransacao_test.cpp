// The earlier movements of an item: the date window, an empty CFOP, several items at once, the
// adjustment inserted last, and key values with quotes.

#include <gtest/gtest.h>

#include "BancoEsquemaTeste.h"
#include "TesteTabelas.h"
#include "U_ClientDataSet.h"
#include "U_Field.h"
#include "U_RetornaUltimaTransacao.h"

namespace {

using BancoEsquemaTeste::Valor;
using TesteTabelas::Coluna;

// Limpar deletes by this code alone, so whatever is stored under it in the cleaned tables is lost;
// no other data may use it.
const QString kContribuinte = QStringLiteral("41414141000141");
const QString kEstab = QStringLiteral("41414141000222");
// A fixed day keeps the window the same on every run: 360 days back from it is 2023-07-06. Its
// month is also the period 202406 written out in Ajuste and in the hand-written inserts, so moving
// the date means changing those too.
const QDate kHoje(2024, 6, 30);

// Fixture for the lookups of earlier movements. SetUp provides the parent rows, Documento,
// SegundoItem and Ajuste add movements under fixed keys, and Busca returns a lookup object already
// set to those keys. Tests then either run the SQL the object builds, through Documentos or
// Coluna, or let it search by itself with ListarUltimosMovimentos and read DataSetControle.
class UltimaTransacao : public ::testing::Test {
  protected:
    void SetUp() override {
        c_ = BancoEsquemaTeste::NovaConexao();
        // A run that stopped before TearDown leaves its documents behind, and their fixed codes
        // would clash with, or be found along with, the ones a test is about to insert.
        Limpar();
        // Limpar does not remove these parent rows, so they are usually there already from an
        // earlier test; "on conflict do nothing" accepts that. The participant written 'P''01' is
        // stored as P'01.
        Executar(QStringLiteral(
                     "insert into tab_fcontribuinte (cod_fcontribuinte, nom_contribuinte) values "
                     "('%1', 'C') on conflict do nothing;"
                     "insert into tab_festabelecimento (cod_fcontribuinte, cod_festabelecimento) "
                     "values ('%1', '%2') on conflict do nothing;"
                     "insert into tab_fparticipante (cod_fcontribuinte, cod_fparticipante) "
                     "values ('%1', 'P01'), ('%1', 'P''01') on conflict do nothing;"
                     "insert into tab_fproduto (cod_fcontribuinte, cod_fproduto, "
                     "cod_ftipo_ativ_item) values ('%1', 'PRD', 0) on conflict do nothing")
                     .arg(kContribuinte, kEstab));
    }
    void TearDown() override {
        // The cleanup runs on c_, so it has to come before the reset.
        Limpar();
        c_.reset();
    }
    void Limpar() {
        // The order matters: adjustments, complementary information and items go before the
        // documents they belong to, so that a foreign key to a document cannot refuse the delete.
        for (const char* t :
             {"tab_fdocto_fiscal_aj_icms", "tab_fdocto_fiscal_inf_compl", "tab_fdocto_fiscal_item",
              "tab_fdocto_fiscal", "tab_fdocto_ex_item", "tab_fdocto_ex"})
            Executar(QStringLiteral("delete from %1 where cod_fcontribuinte = '%2'")
                         .arg(QLatin1String(t), kContribuinte));
    }
    // Uses the same connection the lookups read through, so they see the rows just written.
    void Executar(const QString& sql) { BancoEsquemaTeste::Executar(*c_, sql); }
    // A goods entry with one item of product PRD (activity type 0, by default entry-side CFOP
    // 1102 and CST 000).
    void Documento(qint64 codigo, const QDate& data,
                   const QString& participante = QStringLiteral("P01"),
                   const QString& cfopCst = QStringLiteral("1102, '000'")) {
        // The seven key values shared by header and item, in the order of both column lists: for
        // code 1 on kHoje they end in 202406, 1. Texto supplies the quotes around the participant,
        // which is why %3 has none and why P'01 can be passed as it is.
        const QString chave = QStringLiteral("'%1', '%2', '2', %3, 'LEDRAVON01', %4, %5")
                                  .arg(kContribuinte, kEstab, TConexaoServidor::Texto(participante),
                                       data.toString(QStringLiteral("yyyyMM")))
                                  .arg(codigo);
        // cfopCst fills two columns with one placeholder, so it must be two SQL values with their
        // own quotes, such as "5102, '000'" or "1102, null". The document code is used again as
        // vlr_item, which gives each document's first item a value of its own.
        Executar(QStringLiteral("insert into tab_fdocto_fiscal (cod_fcontribuinte, "
                                "cod_festabelecimento, flg_docto_fiscal, cod_fparticipante, "
                                "cod_fsistema, chv_escrita, cod_fdocto_fiscal, "
                                "dta_ent_sai_exec_serv, cod_fmodelo) values (%1, date '%2', "
                                "'55');"
                                "insert into tab_fdocto_fiscal_item (cod_fcontribuinte, "
                                "cod_festabelecimento, flg_docto_fiscal, cod_fparticipante, "
                                "cod_fsistema, chv_escrita, cod_fdocto_fiscal, "
                                "cod_fdocto_fiscal_item, cod_fproduto, cod_ftipo_ativ_item, "
                                "cod_fcfop_dif, cod_fcst_icms_dif, vlr_item) values (%1, 1, "
                                "'PRD', 0, %3, %4)")
                     .arg(chave, data.toString(Qt::ISODate), cfopCst)
                     .arg(codigo));
    }
    // A second item of document `codigo`, a copy of its first with item value `valor`.
    void SegundoItem(qint64 codigo, int valor) {
        // Call Documento first: the row is selected from the stored item, so an unknown code
        // inserts nothing and raises no error. Call it once per document, because the select takes
        // every item the document has and numbers each copy 2.
        Executar(QStringLiteral("insert into tab_fdocto_fiscal_item (cod_fcontribuinte, "
                                "cod_festabelecimento, flg_docto_fiscal, cod_fparticipante, "
                                "cod_fsistema, chv_escrita, cod_fdocto_fiscal, "
                                "cod_fdocto_fiscal_item, cod_fproduto, cod_ftipo_ativ_item, "
                                "cod_fcfop_dif, cod_fcst_icms_dif, vlr_item) select "
                                "cod_fcontribuinte, cod_festabelecimento, flg_docto_fiscal, "
                                "cod_fparticipante, cod_fsistema, chv_escrita, cod_fdocto_fiscal, "
                                "2, cod_fproduto, cod_ftipo_ativ_item, cod_fcfop_dif, "
                                "cod_fcst_icms_dif, %3 from tab_fdocto_fiscal_item where "
                                "cod_fcontribuinte = '%1' and cod_fdocto_fiscal = %2")
                     .arg(kContribuinte)
                     .arg(codigo)
                     .arg(valor));
    }
    // An adjustment of product PRD on document `codigo` (its period 202406).
    void Ajuste(qint64 codigo, double aliquota) {
        // Participant P01 and period 202406 are fixed, so this fits only a document that Documento
        // made for P01 in June 2024. %3 appears twice: the document code is also stored as
        // vlr_icms, while aliquota goes to alq_icms alone.
        Executar(QStringLiteral("insert into tab_fdocto_fiscal_aj_icms (cod_fcontribuinte, "
                                "cod_festabelecimento, flg_docto_fiscal, cod_fparticipante, "
                                "cod_fsistema, chv_escrita, cod_fdocto_fiscal, cod_fproduto, "
                                "cod_ftipo_ativ_item, cod_ajuste_icms, alq_icms, vlr_icms) "
                                "values ('%1', '%2', '2', 'P01', 'LEDRAVON01', 202406, %3, "
                                "'PRD', 0, 'SP020001', %4, %3)")
                     .arg(kContribuinte, kEstab)
                     .arg(codigo)
                     .arg(aliquota));
    }
    // The keys match what Documento writes by default, so a test changes only the field it is
    // about. The object gets a bare pointer to the connection and must be gone before TearDown
    // resets c_; the tests keep it in a local variable for that.
    std::unique_ptr<TRetornaUltimaTransacao> Busca(
        const QString& participante = QStringLiteral("P01")) {
        auto b = std::make_unique<TRetornaUltimaTransacao>(c_.get());
        b->cod_fcontribuinte = kContribuinte;
        b->cod_festabelecimento = kEstab;
        b->cod_fparticipante = participante;
        b->flg_docto_fiscal = QStringLiteral("2");
        b->dta_mov_atual = TDateTime::FromQDate(kHoje);
        b->cod_fproduto = QStringLiteral("PRD");
        b->cod_ftipo_ativ_item = QStringLiteral("0");
        // With dta_mov_atual this sets the window: from 360 days before that date up to the date
        // itself, both days included.
        b->num_dias_base_consulta = 360;
        b->cfop = QStringLiteral("1102");
        b->csticms = QStringLiteral("000");
        b->cod_fsistema = QStringLiteral("LEDRAVON01");
        b->cod_ajuste_icms = QStringLiteral("SP020001");
        return b;
    }
    // The document codes a statement finds, in its order.
    QStringList Documentos(const QString& sql) {
        // Gives one entry per row, not per document: a document with two matching items is listed
        // twice.
        return Coluna(*c_, sql, QStringLiteral("COD_FDOCTO_FISCAL"));
    }
    std::unique_ptr<TConexaoServidor> c_;
};

TEST_F(UltimaTransacao, TheWindowHoldsBothEndsNewestFirst) {
    // Documents 2 and 3 lie exactly on the two ends, 1 and 4 one day beyond them, so an end that
    // is off by a single day changes the result.
    Documento(1, kHoje.addDays(-361));
    Documento(2, kHoje.addDays(-360));
    Documento(3, kHoje);
    Documento(4, kHoje.addDays(1));
    auto b = Busca();
    // Setting the keys does not search; there is no result until ListarUltimosMovimentos has run.
    EXPECT_FALSE(b->ExisteResultado());
    b->ListarUltimosMovimentos();
    ASSERT_TRUE(b->ExisteResultado());
    EXPECT_EQ(b->DataSetControle()->RecordCount(), 2);
    b->DataSetControle()->First();
    EXPECT_EQ(b->DataSetControle()->FieldByName(QStringLiteral("COD_FDOCTO_FISCAL"))->AsInteger(),
              3);
    EXPECT_EQ(Documentos(b->SQLUltimosMovimentos()),
              (QStringList{QStringLiteral("3"), QStringLiteral("2")}));
    EXPECT_EQ(Documentos(b->SQLUltimosMovimentosSemParticipante()),
              (QStringList{QStringLiteral("3"), QStringLiteral("2")}));
    // The second call on the same object replaces the two rows of the first, and the limit keeps
    // only the newest.
    b->num_registros_retornados = 1;
    b->ListarUltimosMovimentos();
    EXPECT_EQ(b->DataSetControle()->RecordCount(), 1);
}

// Newer documents of the participant that do not hold the item (another entry-side CFOP or
// CST), and a newer one of another participant, are passed over; a document holding the item
// twice gives both rows.
TEST_F(UltimaTransacao, TheLastMovementIsFoundPastNewerDocumentsWithoutTheItem) {
    Documento(1, kHoje.addDays(-20));
    SegundoItem(1, 7);
    Documento(2, kHoje.addDays(-10));
    Documento(3, kHoje.addDays(-5), QStringLiteral("P01"), QStringLiteral("5102, '000'"));
    Documento(4, kHoje.addDays(-3), QStringLiteral("P01"), QStringLiteral("1102, '090'"));
    Documento(5, kHoje.addDays(-1), QStringLiteral("P'01"));
    auto b = Busca();
    EXPECT_EQ(Documentos(b->SQLUltimosMovimentos()),
              (QStringList{QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("1")}));
    // The limit has to count matching items, not documents walked. Documents 3 and 4 are newer
    // than 2 but hold other keys, so a limit of 1 applied before the item is checked would give no
    // row at all.
    b->num_registros_retornados = 1;
    b->ListarUltimosMovimentos();
    ASSERT_EQ(b->DataSetControle()->RecordCount(), 1);
    b->DataSetControle()->First();
    EXPECT_EQ(b->DataSetControle()->FieldByName(QStringLiteral("COD_FDOCTO_FISCAL"))->AsInteger(),
              2);
    EXPECT_EQ(b->DataSetControle()->FieldByName(QStringLiteral("DTA_ENT_SAI_EXEC_SERV"))->AsDate(),
              kHoje.addDays(-10));

    // Only the item goes; the header of document 2 stays and is still newer than document 1. The
    // search has to pass over a document left without items and reach document 1.
    Executar(QStringLiteral("delete from tab_fdocto_fiscal_item where cod_fcontribuinte = '%1' "
                            "and cod_fdocto_fiscal = 2")
                 .arg(kContribuinte));
    b->ListarUltimosMovimentos();
    b->DataSetControle()->First();
    EXPECT_EQ(b->DataSetControle()->FieldByName(QStringLiteral("COD_FDOCTO_FISCAL"))->AsInteger(),
              1);
}

// Several items at once: each key finds the row its own lookup finds first, an item without
// one has no row, and a column list narrows what comes back.
TEST_F(UltimaTransacao, SeveralItemsFindEachTheirOwnLastMovement) {
    Documento(1, kHoje.addDays(-20));
    Documento(2, kHoje.addDays(-10));
    Documento(3, kHoje.addDays(-5), QStringLiteral("P01"), QStringLiteral("5102, '000'"));
    Documento(4, kHoje.addDays(-3), QStringLiteral("P01"), QStringLiteral("1102, '090'"));
    Documento(5, kHoje.addDays(-1), QStringLiteral("P'01"));
    // A key is identified by its position here. Positions 0 and 6 are equal on purpose, as a
    // repeated key must get a row for each position; 1, 3 and 4 have an invalid CFOP, an unknown
    // product with a quote, and no CST, and find nothing.
    const QList<TRetornaUltimaTransacao::TChaveItem> chaves = {
        {QStringLiteral("PRD"), QStringLiteral("1102"), QStringLiteral("000")},
        {QStringLiteral("PRD"), QStringLiteral("abc"), QStringLiteral("000")},
        {QStringLiteral("PRD"), QStringLiteral("5102"), QStringLiteral("000")},
        {QStringLiteral("P'RD"), QStringLiteral("1102"), QStringLiteral("000")},
        {QStringLiteral("PRD"), QStringLiteral("1102"), QString()},
        {QStringLiteral("PRD"), QStringLiteral("1102"), QStringLiteral("090")},
        {QStringLiteral("PRD"), QStringLiteral("1102"), QStringLiteral("000")},
    };
    auto b = Busca();
    // The expected rows come from searching each key alone. The statement returns the newest
    // first, so the first code is that key's last movement, noted as "position:document".
    QStringList esperado;
    for (int i = 0; i < chaves.size(); ++i) {
        b->cod_fproduto = chaves[i].cod_fproduto;
        b->cfop = chaves[i].cfop;
        b->csticms = chaves[i].csticms;
        const QStringList sozinho = Documentos(b->SQLUltimosMovimentos());
        if (!sozinho.isEmpty())
            esperado << QString::number(i) + QLatin1Char(':') + sozinho.first();
    }
    // Written out so that the comparison below cannot pass with both sides empty or equally wrong:
    // key 0 finds document 2, key 2 document 3, key 5 document 4, and key 6 repeats key 0.
    EXPECT_EQ(esperado, (QStringList{"0:2", "2:3", "5:4", "6:2"}));
    // An empty column list returns all columns; the second pass asks for two only, and must find
    // the same rows.
    for (const QStringList& colunas :
         {QStringList(), QStringList{QStringLiteral("cod_fdocto_fiscal"), "vlr_item"}}) {
        TClientDataSet ds;
        c_->AbrirSQL(b->SQLUltimoMovimentoItens(chaves, colunas), ds);
        QStringList achados;
        // Keys without a movement have no row, so a row's place in the result says nothing about
        // its key; NUM_CHAVE carries the position in the list.
        for (ds.First(); !ds.Eof(); ds.Next())
            achados << ds.FieldByName(QStringLiteral("NUM_CHAVE"))->AsString() + QLatin1Char(':') +
                           ds.FieldByName(QStringLiteral("COD_FDOCTO_FISCAL"))->AsString();
        EXPECT_EQ(achados, esperado);
        EXPECT_EQ(ds.FindField(QStringLiteral("DTA_ENT_SAI_EXEC_SERV")) != nullptr,
                  colunas.isEmpty());
        if (!colunas.isEmpty()) {
            // The two columns asked for plus NUM_CHAVE, which is added without being asked for.
            EXPECT_EQ(ds.FieldCount(), 3);
        }
    }
    // With no keys the statement must still be valid SQL that opens and returns no rows.
    TClientDataSet vazio;
    c_->AbrirSQL(b->SQLUltimoMovimentoItens({}), vazio);
    EXPECT_TRUE(vazio.IsEmpty());
}

// The lookup asks the item index whether the participant ever sent a key before walking the
// participant's documents; it must find what the bare walk finds, row for row: two documents
// on one date holding the item (one of them twice), a cancelled one, older and out-of-window
// ones, another participant's, and keys never sent, with an invalid CFOP or a null CST.
TEST_F(UltimaTransacao, TheKeyCheckFindsWhatTheBareWalkFinds) {
    // Documents 2, 3 and 4 share one date, but 4 holds CFOP 5102. Document 5 is a newer one with
    // 5102, and 7 is the only one with CST 090, at 400 days back and so outside the window of 360.
    // Document 8 has a null CST.
    Documento(1, kHoje.addDays(-30));
    Documento(2, kHoje.addDays(-10));
    Documento(3, kHoje.addDays(-10));
    SegundoItem(3, 33);
    Documento(4, kHoje.addDays(-10), QStringLiteral("P01"), QStringLiteral("5102, '000'"));
    Documento(5, kHoje.addDays(-4), QStringLiteral("P01"), QStringLiteral("5102, '000'"));
    Executar(QStringLiteral("update tab_fdocto_fiscal set cod_fsituacao = '02' where "
                            "cod_fcontribuinte = '%1' and cod_fdocto_fiscal = 5")
                 .arg(kContribuinte));
    Documento(6, kHoje.addDays(-2), QStringLiteral("P'01"));
    Documento(7, kHoje.addDays(-400), QStringLiteral("P01"), QStringLiteral("1102, '090'"));
    Documento(8, kHoje, QStringLiteral("P01"), QStringLiteral("1102, null"));
    // Only keys 0 and 1 have a movement to find. Key 4 has no CST and must not pick up document 8,
    // because in SQL null does not equal null.
    const QList<TRetornaUltimaTransacao::TChaveItem> chaves = {
        {QStringLiteral("PRD"), QStringLiteral("1102"), QStringLiteral("000")},
        {QStringLiteral("PRD"), QStringLiteral("5102"), QStringLiteral("000")},
        {QStringLiteral("PRD"), QStringLiteral("1102"), QStringLiteral("090")},
        {QStringLiteral("PRD"), QStringLiteral("9999"), QStringLiteral("000")},
        {QStringLiteral("PRD"), QStringLiteral("1102"), QString()},
        {QStringLiteral("PRD"), QStringLiteral("abc"), QStringLiteral("000")},
        {QStringLiteral("XYZ"), QStringLiteral("1102"), QStringLiteral("000")},
    };
    // The walk as it was written before the key check, over the same keys.
    const auto andar = [&](const QString& Chaves, const QString& Fim) {
        // Ties an item to its document by all seven key columns; with fewer, items of other
        // documents could be joined to the header.
        QString item;
        for (const char* c :
             {"COD_FCONTRIBUINTE", "COD_FESTABELECIMENTO", "COD_FSISTEMA", "COD_FPARTICIPANTE",
              "FLG_DOCTO_FISCAL", "CHV_ESCRITA", "COD_FDOCTO_FISCAL"})
            item += QStringLiteral(" and dfi.%1 = df.%1").arg(QLatin1String(c));
        // Chaves must open the statement, define k with cod_fproduto, cfop and csticms, and leave
        // a parenthesis open for Fim to close. "offset 0" keeps PostgreSQL from merging the inner
        // select into the outer one, so it remains a walk over documents. The 360 days and the
        // other fixed values repeat what Busca sets and must change with it.
        return Chaves +
               QStringLiteral(
                   "select df.dta_ent_sai_exec_serv, df.cod_fmodelo, df.cod_fsituacao, "
                   "df.num_serie, df.num_sub_serie, dfi.* from tab_fdocto_fiscal df cross join "
                   "lateral (select * from tab_fdocto_fiscal_item dfi where dfi.cod_fproduto = "
                   "k.cod_fproduto and dfi.cod_ftipo_ativ_item = 0 and dfi.cod_fcfop_dif = k.cfop "
                   "and dfi.cod_fcst_icms_dif = k.csticms%1 offset 0) dfi where "
                   "df.cod_fcontribuinte = '%2' and df.cod_festabelecimento = '%3' and "
                   "df.cod_fparticipante = 'P01' and df.flg_docto_fiscal = '2' and "
                   "df.dta_ent_sai_exec_serv between date '%4' and date '%5' order by "
                   "df.dta_ent_sai_exec_serv desc")
                   .arg(item, kContribuinte, kEstab, kHoje.addDays(-360).toString(Qt::ISODate),
                        kHoje.toString(Qt::ISODate)) +
               Fim;
    };
    // Turns each row into one string, in the statement's order. A column the statement does not
    // return is skipped, so single-key rows begin with the document code and only the several-key
    // rows begin with NUM_CHAVE.
    const auto linhas = [&](const QString& sql) {
        TClientDataSet ds;
        c_->AbrirSQL(sql, ds);
        QStringList r;
        for (ds.First(); !ds.Eof(); ds.Next()) {
            QStringList l;
            for (const char* c : {"NUM_CHAVE", "COD_FDOCTO_FISCAL", "COD_FDOCTO_FISCAL_ITEM",
                                  "VLR_ITEM", "DTA_ENT_SAI_EXEC_SERV", "COD_FSITUACAO"})
                if (const TField* f = ds.FindField(QString::fromLatin1(c)))
                    l << f->AsString();
            r << l.join(QLatin1Char('|'));
        }
        return r;
    };
    auto b = Busca();
    QString valores;
    for (int i = 0; i < chaves.size(); ++i) {
        const TRetornaUltimaTransacao::TChaveItem& c = chaves.at(i);
        // "abc" converts to 0, so null is written in its place: the comparison then matches
        // nothing, where abc itself would make the SQL invalid.
        const bool cfop = c.cfop.toLongLong() > 0;
        // Key 0 becomes (0, 'PRD'::varchar, 1102::numeric, '000'::varchar), and key 5 gets
        // null::numeric as its CFOP. The casts give the columns their type even where a value is
        // null.
        valores += (i ? QStringLiteral(", ") : QString()) +
                   QStringLiteral("(%1, '%2'::varchar, %3::numeric, %4::varchar)")
                       .arg(i)
                       .arg(c.cod_fproduto, cfop ? c.cfop : QStringLiteral("null"),
                            TConexaoServidor::Texto(c.csticms));
        // One key alone: every row of the walk, in its order.
        b->cod_fproduto = c.cod_fproduto;
        b->cfop = c.cfop;
        b->csticms = c.csticms;
        // The same shape as a row of valores but without num_chave, as the single-key lookup
        // returns no such column and both sides must give the same strings.
        const QString umaChave =
            QStringLiteral(
                "select * from (values ('%1'::varchar, %2::numeric, %3::varchar)) k "
                "(cod_fproduto, cfop, csticms) cross join lateral (")
                .arg(c.cod_fproduto, cfop ? c.cfop : QStringLiteral("null"),
                     TConexaoServidor::Texto(c.csticms));
        EXPECT_EQ(linhas(b->SQLUltimosMovimentos()), linhas(andar(umaChave, QStringLiteral(") u"))))
            << i;
    }
    // "limit 1" sits inside the lateral select, so it applies to each key separately. The cross
    // join drops keys without a row, which leaves two of the seven, sorted by position.
    const QStringList antes =
        linhas(andar(QStringLiteral("select k.num_chave, u.* from (values %1) k (num_chave, "
                                    "cod_fproduto, cfop, csticms) cross join lateral (")
                         .arg(valores),
                     QStringLiteral(" limit 1) u order by k.num_chave")));
    // Keys 0 (one of the two documents of the same date) and 1 (the cancelled document).
    ASSERT_EQ(antes.size(), 2) << antes.join(QLatin1Char(' ')).toStdString();
    // The walk orders by date alone, and documents 2 and 3 have the same date, so either may come
    // first.
    EXPECT_TRUE(antes[0].startsWith(QLatin1String("0|2|")) ||
                antes[0].startsWith(QLatin1String("0|3|")))
        << antes[0].toStdString();
    // Key 1, document 5, item 1: the document with situation 02 is not filtered out, and being 4
    // days old it comes before document 4, which is 10 days old.
    EXPECT_TRUE(antes[1].startsWith(QLatin1String("1|5|1|"))) << antes[1].toStdString();
    EXPECT_EQ(linhas(b->SQLUltimoMovimentoItens(chaves)), antes);
}

TEST_F(UltimaTransacao, AnEmptyOrInvalidCfopOrCstFindsNothing) {
    Documento(1, kHoje);
    // Of the six combinations only 1102 with 000 matches the document. An empty value must find
    // nothing; it does not mean "any CFOP" or "any CST".
    for (const char* cfop : {"", "1102", "abc"})
        for (const char* cst : {"", "000"}) {
            // A new object for each combination, so that a result found by one cannot be taken for
            // a result of the next.
            auto b = Busca();
            b->cfop = QString::fromLatin1(cfop);
            b->csticms = QString::fromLatin1(cst);
            b->ListarUltimosMovimentos();
            EXPECT_EQ(b->ExisteResultado(),
                      b->cfop == QLatin1String("1102") && !b->csticms.isEmpty())
                << cfop << "/" << cst;
            // Checked only for running without an exception: an empty or non-numeric CFOP must not
            // end up as broken SQL in the statement for other documents either.
            EXPECT_NO_THROW(Documentos(b->SQLUltimosMovimentosEX()));
        }
}

// Other documents are found by the entry-side CFOP and CST (the "_dif" columns), not by the
// values as booked.
TEST_F(UltimaTransacao, OtherDocumentsAreFoundByTheEntrySideCfopAndCst) {
    // The texts are pasted into the insert as SQL, so they bring their own quotes, or are the word
    // null.
    struct Caso {
        qint64 Codigo;
        const char* Cfop;
        const char* Cst;
        const char* CfopDif;
        const char* CstDif;
    };
    // The two rows mirror each other: 21 has the searched 1102 and 000 only in the "_dif" columns,
    // 22 only in the booked ones. A lookup on the wrong pair would return 22 instead of 21.
    const Caso casos[] = {{21, "null", "'090'", "1102", "'000'"},
                          {22, "1102", "'000'", "null", "'090'"}};
    for (const Caso& c : casos)
        Executar(QStringLiteral(
                     "insert into tab_fdocto_ex (cod_fcontribuinte, cod_festabelecimento, "
                     "cod_fdocto_ex, flg_docto_ex, cod_fparticipante, cod_fsistema, chv_escrita, "
                     "dta_ent_sai_aquis_serv) values ('%1', '%2', %3, '6', 'P01', 'LEDRAVON01', "
                     "202406, date '2024-06-20');"
                     "insert into tab_fdocto_ex_item (cod_fcontribuinte, cod_festabelecimento, "
                     "cod_fdocto_ex, flg_docto_ex, cod_fparticipante, cod_fsistema, chv_escrita, "
                     "cod_fdocto_ex_item, cod_fproduto, cod_ftipo_ativ_item, cod_fcfop, "
                     "cod_fcst_icms, cod_fcfop_dif, cod_fcst_icms_dif) values ('%1', '%2', %3, "
                     "'6', 'P01', 'LEDRAVON01', 202406, 1, 'PRD', 0, %4, %5, %6, %7)")
                     .arg(kContribuinte, kEstab)
                     .arg(c.Codigo)
                     .arg(QLatin1String(c.Cfop), QLatin1String(c.Cst), QLatin1String(c.CfopDif),
                          QLatin1String(c.CstDif)));
    auto b = Busca();
    // The rows above are stored with flag '6', while Busca sets '2'.
    b->flg_docto_fiscal = QStringLiteral("6");
    EXPECT_EQ(Coluna(*c_, b->SQLUltimosMovimentosEX(), QStringLiteral("COD_FDOCTO_EX")),
              QStringList{QStringLiteral("21")});
}

TEST_F(UltimaTransacao, TheAdjustmentInsertedLastIsReturnedAlsoAfterAnUpdate) {
    // Both documents have the same date and the adjustment of 11 is inserted first, so neither the
    // date nor the higher document code leads to the expected 10; only the order of insertion
    // does.
    Documento(10, kHoje);
    Documento(11, kHoje);
    Ajuste(11, 4);
    Ajuste(10, 12);
    auto b = Busca();
    EXPECT_EQ(Coluna(*c_, b->SQLUltimosAjustesICMS(), QStringLiteral("COD_FDOCTO_FISCAL")),
              QStringList{QStringLiteral("10")});
    // In PostgreSQL an update writes a new version of the row, so the adjustment of 11 is now the
    // one written last. A lookup that went by physical position would switch to 11; the answer
    // must stay 10.
    Executar(QStringLiteral("update tab_fdocto_fiscal_aj_icms set vlr_icms = 99 where "
                            "cod_fcontribuinte = '%1' and cod_fdocto_fiscal = 11")
                 .arg(kContribuinte));
    EXPECT_EQ(Coluna(*c_, b->SQLUltimosAjustesICMS(), QStringLiteral("COD_FDOCTO_FISCAL")),
              QStringList{QStringLiteral("10")});
}

TEST_F(UltimaTransacao, KeysWithQuotesAreSearchedAsTheyAre) {
    const QString participante = QStringLiteral("P'01");
    Documento(20, kHoje, participante);
    // Same date and item but participant P01, so it shows up if the quote in P'01 is lost or the
    // participant is ignored.
    Documento(21, kHoje);
    // Written by hand, so the quote is doubled here; period 202406 and code 20 repeat the key
    // Documento gave the document above.
    Executar(QStringLiteral("insert into tab_fdocto_fiscal_inf_compl (cod_fcontribuinte, "
                            "cod_festabelecimento, flg_docto_fiscal, cod_fparticipante, "
                            "cod_fsistema, chv_escrita, cod_fdocto_fiscal, "
                            "cod_informacao_fiscal, dta_vigencia_if) values ('%1', '%2', '2', "
                            "'P''01', 'LEDRAVON01', 202406, 20, 1, date '2024-01-01')")
                 .arg(kContribuinte, kEstab));
    auto b = Busca(participante);
    EXPECT_EQ(Documentos(b->SQLUltimosMovimentos()), QStringList{QStringLiteral("20")});
    EXPECT_EQ(Documentos(b->SQLUltimosMovimentosInfComplementar()),
              QStringList{QStringLiteral("20")});
    // If its quotes were not doubled, this value would end the text early and add the condition
    // '1'='1' to the search. Taken as it is, it names a participant that does not exist, so
    // nothing is found.
    EXPECT_TRUE(
        Documentos(Busca(QStringLiteral("x' or '1'='1"))->SQLUltimosMovimentos()).isEmpty());
}

}  // namespace
