/*
 * Pins down the behaviour of TClientDataSet, an in-memory table with a cursor, and of the
 * TDataSource that relays its events. The tests follow one path: field definitions are filled in,
 * CreateDataSet turns them into fields, Append or Edit opens a pending row, field setters write to
 * it, and Post stores it or Cancel drops it. Index order, filter and master link then decide which
 * stored rows the cursor sees and in what sequence. Each test builds its own datasets, so no state
 * passes from one to the next. Error texts are compared word for word, so rewording a message in
 * the dataset breaks tests here.
 */
#include <gtest/gtest.h>

#include "U_ClientDataSet.h"
#include "U_DataSource.h"
#include "U_VorstalException.h"

namespace {

// COD (integer, required), NOME (text 20), UF (text 2), VALOR (float), DATA (date).
std::unique_ptr<TClientDataSet> NovoDataSet() {
    // The definitions must be complete before CreateDataSet, which builds the fields from them.
    // The fourth argument on COD makes it required, so a row posted without a code is refused.
    auto ds = std::make_unique<TClientDataSet>();
    ds->FieldDefs().Add(QStringLiteral("COD"), ftInteger, 0, true);
    ds->FieldDefs().Add(QStringLiteral("NOME"), ftString, 20);
    ds->FieldDefs().Add(QStringLiteral("UF"), ftString, 2);
    ds->FieldDefs().Add(QStringLiteral("VALOR"), ftFloat);
    ds->FieldDefs().Add(QStringLiteral("DATA"), ftDate);
    ds->CreateDataSet();
    return ds;
}

// The posted row stays current, unless a filter hides it, so callers can check RecNo right
// afterwards. Under an index that is its sorted place, not the end: a row that sorts first reports
// 1.
void Incluir(TClientDataSet& ds, qint64 cod, const QString& nome, const QString& uf = QString()) {
    ds.Append();
    ds.FieldByName(QStringLiteral("COD"))->SetAsInteger(cod);
    ds.FieldByName(QStringLiteral("NOME"))->SetAsString(nome);
    ds.FieldByName(QStringLiteral("UF"))->SetAsString(uf);
    ds.Post();
}

// The codes of the rows in cursor order.
QList<qint64> Codigos(TClientDataSet& ds) {
    // Walking the rows moves the cursor and leaves it at Eof on the last row, so a test must check
    // the cursor position before calling this, or place it again afterwards. First also settles a
    // pending new row. An empty view gives an empty list, since Eof already holds after First.
    QList<qint64> r;
    for (ds.First(); !ds.Eof(); ds.Next())
        r << ds.FieldByName(QStringLiteral("COD"))->AsInteger();
    return r;
}

// Runs the action and gives back the text of its error, so a test can compare the exact message.
// Exceptions of other types pass through and fail the test.
QString MensagemDe(const std::function<void()>& f) {
    try {
        f();
    } catch (const EVorstalError& e) {
        return e.Message;
    }
    // A marker instead of an empty string makes a missing exception readable in the failure
    // output. The duplicate name test also expects this literal as its sign of success, so both
    // places must change together.
    return QStringLiteral("<nenhuma exceção>");
}

}  // namespace

// ---- Cursor ------------------------------------------------------------------------------------

TEST(ClientDataSet, EofEBofNumConjuntoVazioENasPontas) {
    // With no rows both ends hold at once, RecNo is -1 rather than 0, and moving in either
    // direction is harmless. Reading a field gives null instead of an error.
    auto ds = NovoDataSet();
    EXPECT_TRUE(ds->Eof());
    EXPECT_TRUE(ds->Bof());
    EXPECT_TRUE(ds->IsEmpty());
    EXPECT_EQ(ds->RecNo(), -1);
    ds->First();
    ds->Next();
    ds->Prior();
    EXPECT_TRUE(ds->Eof() && ds->Bof());
    EXPECT_TRUE(ds->FieldByName(QStringLiteral("NOME"))->IsNull());

    Incluir(*ds, 1, QStringLiteral("A"));
    Incluir(*ds, 2, QStringLiteral("B"));
    ds->First();
    EXPECT_TRUE(ds->Bof());
    EXPECT_FALSE(ds->Eof());
    EXPECT_EQ(ds->RecNo(), 1);
    // Reaching the last row is not yet Eof; it takes one more Next, which is what lets a loop on
    // Eof visit the last row.
    ds->Next();
    EXPECT_FALSE(ds->Eof());
    EXPECT_EQ(ds->RecNo(), 2);
    ds->Next();  // past the last row: Eof, still on the last row
    EXPECT_TRUE(ds->Eof());
    EXPECT_EQ(ds->FieldByName(QStringLiteral("COD"))->AsInteger(), 2);
    ds->Prior();
    EXPECT_FALSE(ds->Eof());
    // Bof works like Eof at the other end: the cursor stays on row 1 and the flag reports that
    // there was nothing before it.
    ds->Prior();
    EXPECT_TRUE(ds->Bof());
    EXPECT_EQ(ds->RecNo(), 1);
    // Unlike a Next that arrives at the last row, Last sets Eof at once.
    ds->Last();
    EXPECT_TRUE(ds->Eof());
    EXPECT_EQ(ds->RecNo(), 2);
    EXPECT_EQ(ds->RecordCount(), 2);
}

TEST(ClientDataSet, MarcadorAcharALinhaDepoisDeExcluirUmaAnterior) {
    auto ds = NovoDataSet();
    for (int i = 1; i <= 5; ++i)
        Incluir(*ds, i, QStringLiteral("N%1").arg(i));
    // RecNo counts from 1 and no index is set, so here it equals the code. Both bookmarks are
    // taken before the deletion.
    ds->SetRecNo(4);
    const TBookmark b4 = ds->GetBookmark();
    ds->SetRecNo(2);
    const TBookmark b2 = ds->GetBookmark();
    ds->Delete();
    // Moves away first, so that GotoBookmark has to find the row. The bookmark follows the row and
    // not its position: code 4 was fourth and is third once code 2 is gone.
    ds->First();
    ds->GotoBookmark(b4);
    EXPECT_EQ(ds->FieldByName(QStringLiteral("COD"))->AsInteger(), 4);
    EXPECT_EQ(ds->RecNo(), 3);

    // The deleted row's bookmark finds nothing, even after its storage is reused.
    EXPECT_FALSE(ds->BookmarkValid(b2));
    Incluir(*ds, 6, QStringLiteral("N6"));
    EXPECT_FALSE(ds->BookmarkValid(b2));
    EXPECT_EQ(MensagemDe([&] { ds->GotoBookmark(b2); }), QStringLiteral("Registro não encontrado"));
    // The failed jump leaves the cursor where it was, on the row just added.
    EXPECT_EQ(ds->FieldByName(QStringLiteral("COD"))->AsInteger(), 6);
}

TEST(ClientDataSet, InsertEntraAntesDaLinhaAtualECancelVoltaAEla) {
    auto ds = NovoDataSet();
    for (int i = 1; i <= 3; ++i)
        Incluir(*ds, i, QString());
    ds->SetRecNo(2);
    // The new row takes position 2 while still pending and pushes code 2 down to position 3.
    ds->Insert();
    EXPECT_EQ(ds->RecNo(), 2);
    ds->FieldByName(QStringLiteral("COD"))->SetAsInteger(9);
    ds->Post();
    EXPECT_EQ(Codigos(*ds), (QList<qint64>{1, 9, 2, 3}));

    // The listing above left the cursor on the last row, so it is placed again. Position 3 now
    // holds code 2, and Cancel must return there and not to the end, where the appended row stood.
    ds->SetRecNo(3);
    ds->Append();
    ds->Cancel();
    EXPECT_EQ(ds->State(), dsBrowse);
    EXPECT_EQ(ds->RecNo(), 3);
    EXPECT_EQ(ds->RecordCount(), 4);

    // Leaving an untouched new row drops it; a touched one is posted.
    ds->Append();
    // COD is required and still null, so this row could not be posted. The move succeeds because
    // the untouched row is discarded without a check.
    ds->First();
    EXPECT_EQ(ds->RecordCount(), 4);
    ds->Append();
    ds->FieldByName(QStringLiteral("COD"))->SetAsInteger(10);
    // Here the code was written, so moving away does the work of Post and the row lands at the
    // end.
    ds->First();
    EXPECT_EQ(Codigos(*ds), (QList<qint64>{1, 9, 2, 3, 10}));
}

// ---- Editing -----------------------------------------------------------------------------------

TEST(ClientDataSet, DeleteEmInsercaoCancelaANovaLinha) {
    auto ds = NovoDataSet();
    Incluir(*ds, 1, QStringLiteral("A"));
    Incluir(*ds, 2, QStringLiteral("B"));
    ds->Append();
    // Writing the code makes the pending row valid and touched, so it would be posted by a cursor
    // move. Delete must still discard it, and must not remove row 2, which was current before
    // Append.
    ds->FieldByName(QStringLiteral("COD"))->SetAsInteger(3);
    ds->Delete();
    EXPECT_EQ(ds->State(), dsBrowse);
    EXPECT_EQ(ds->RecordCount(), 2);
    EXPECT_EQ(Codigos(*ds), (QList<qint64>{1, 2}));
}

TEST(ClientDataSet, PostRecusaCampoObrigatorioNuloEFicaEmInsercao) {
    auto ds = NovoDataSet();
    // The message for a missing value uses the display label, so the user reads 'Código' and not
    // the field name COD.
    ds->FieldByName(QStringLiteral("COD"))->SetDisplayLabel(QStringLiteral("Código"));
    ds->Append();
    ds->FieldByName(QStringLiteral("NOME"))->SetAsString(QStringLiteral("Sem código"));
    EXPECT_EQ(MensagemDe([&] { ds->Post(); }), QStringLiteral("Campo 'Código' deve ser informado"));
    // A refused Post keeps the pending row open with what was typed, so the user can fill in the
    // gap and post again. Until then the row is not counted.
    EXPECT_EQ(ds->State(), dsInsert);
    EXPECT_EQ(ds->RecordCount(), 0);
    EXPECT_EQ(ds->FieldByName(QStringLiteral("NOME"))->AsString(), QStringLiteral("Sem código"));

    ds->FieldByName(QStringLiteral("COD"))->SetAsInteger(7);
    ds->Post();
    EXPECT_EQ(ds->State(), dsBrowse);
    EXPECT_EQ(ds->RecordCount(), 1);

    // The same rule in an edit, and an empty text counts as null.
    ds->Edit();
    // Empty text on an integer field is no conversion error; it sets null, and the refusal comes
    // later, at Post.
    ds->FieldByName(QStringLiteral("COD"))->SetAsString(QString());
    EXPECT_THROW(ds->Post(), EVorstalError);
    EXPECT_EQ(ds->State(), dsEdit);
    // Cancel brings back the stored code 7 even though a Post was tried and failed in between.
    ds->Cancel();
    EXPECT_EQ(ds->FieldByName(QStringLiteral("COD"))->AsInteger(), 7);
}

TEST(ClientDataSet, ValorAntigoEhODaLinhaGravadaENuloNaInclusao) {
    auto ds = NovoDataSet();
    Incluir(*ds, 1, QStringLiteral("ANA"));
    Incluir(*ds, 2, QStringLiteral("BIA"));
    // The same field object is used for each row and state below: it reads through the cursor and
    // holds no value of its own row.
    TField* nome = ds->FieldByName(QStringLiteral("NOME"));
    ds->First();
    EXPECT_EQ(nome->OldValue().toString(), QStringLiteral("ANA"));  // no edit pending
    ds->Edit();
    nome->SetAsString(QStringLiteral("ANITA"));
    // Two writes in one edit tell the stored value from the previous one: OldValue stays 'ANA' and
    // does not become 'ANITA'.
    nome->SetAsString(QStringLiteral("ANINHA"));
    EXPECT_EQ(nome->Value().toString(), QStringLiteral("ANINHA"));
    EXPECT_EQ(nome->OldValue().toString(), QStringLiteral("ANA"));
    ds->Post();
    // Post makes the written value the stored one, so old and current values agree again.
    EXPECT_EQ(nome->OldValue().toString(), QStringLiteral("ANINHA"));
    ds->Edit();
    nome->SetAsString(QStringLiteral("X"));
    ds->Cancel();
    EXPECT_EQ(nome->OldValue().toString(), QStringLiteral("ANINHA"));
    ds->Append();
    nome->SetAsString(QStringLiteral("CIA"));
    // A new row has no stored version, so its old values are null whether the field was written,
    // as NOME was, or not, as COD was not.
    EXPECT_TRUE(nome->OldValue().isNull());
    EXPECT_TRUE(ds->FieldByName(QStringLiteral("COD"))->OldValue().isNull());
}

TEST(ClientDataSet, EdicaoForaDeEstadoCampoSomenteLeituraEDataSetSomenteLeitura) {
    auto ds = NovoDataSet();
    Incluir(*ds, 1, QStringLiteral("A"));
    // In browse state the write itself is refused; a setter does not open an edit by itself.
    EXPECT_EQ(MensagemDe([&] { ds->FieldByName(QStringLiteral("NOME"))->SetAsString("X"); }),
              QStringLiteral("DataSet não está em modo de edição ou inclusão"));
    ds->FieldByName(QStringLiteral("NOME"))->SetReadOnly(true);
    // A read-only field does not stop the row from being edited. The refusal comes at the write to
    // that field, and the edit state is needed to get that far, since otherwise the state error
    // would appear instead.
    ds->Edit();
    EXPECT_EQ(MensagemDe([&] { ds->FieldByName(QStringLiteral("NOME"))->SetAsString("X"); }),
              QStringLiteral("Campo 'NOME' não pode ser modificado"));
    ds->Cancel();
    // At dataset level the refusal comes earlier, when a change is started, and the stored row is
    // left in place.
    ds->SetReadOnly(true);
    EXPECT_THROW(ds->Edit(), EVorstalError);
    EXPECT_THROW(ds->Append(), EVorstalError);
    EXPECT_THROW(ds->Delete(), EVorstalError);
    EXPECT_EQ(ds->RecordCount(), 1);
}

TEST(ClientDataSet, EditNumConjuntoVazioIncluiELogChangesNaoGuardaNada) {
    auto ds = NovoDataSet();
    ds->SetLogChanges(false);
    EXPECT_FALSE(ds->LogChanges());
    // With no row to edit, Edit starts an insertion instead of failing, so the state is dsInsert
    // and Post adds the first row.
    ds->Edit();
    EXPECT_EQ(ds->State(), dsInsert);
    ds->FieldByName(QStringLiteral("COD"))->SetAsInteger(1);
    ds->Post();
    ds->EmptyDataSet();
    EXPECT_TRUE(ds->IsEmpty());
    EXPECT_TRUE(ds->Eof() && ds->Bof());
    // Delete has no such fallback: on an empty set it throws.
    EXPECT_THROW(ds->Delete(), EVorstalError);
}

// ---- Structure ---------------------------------------------------------------------------------

TEST(ClientDataSet, FieldByNameIgnoraCaixaECampoAusenteLevantaErro) {
    TClientDataSet ds;
    ds.FieldDefs().Add(QStringLiteral("COD_X"), ftString, 10);
    ds.CreateDataSet();
    // Both sides are pointers, so this checks that the lookup returns the very field and not an
    // equal copy.
    EXPECT_EQ(ds.FieldByName(QStringLiteral("cod_x")), ds.Fields(0));
    // The two lookups differ on a missing name: FindField returns null, while FieldByName throws
    // and quotes the name as it was asked for.
    EXPECT_EQ(ds.FindField(QStringLiteral("outro")), nullptr);
    EXPECT_EQ(MensagemDe([&] { ds.FieldByName(QStringLiteral("outro")); }),
              QStringLiteral("Campo 'outro' não encontrado"));
}

TEST(ClientDataSet, CampoDeLinhaLargaAchadoPorQualquerGrafiaEDepoisDeTrocarAEstrutura) {
    // A wide row is searched through an index of its names: it must follow every change of the
    // fields, or a name would lead to another column.
    TClientDataSet ds;
    // Defines C00 to C39 rotated by Primeiro, with 'Ação' last at position 40. With Primeiro 10
    // the first field is C10, and C07 sits at 37, since (10 + 37) % 40 is 7.
    const auto definir = [&ds](int Primeiro) {
        ds.FieldDefs().Clear();
        for (int i = 0; i < 40; ++i)
            ds.FieldDefs().Add(
                QStringLiteral("C%1").arg((Primeiro + i) % 40, 2, 10, QLatin1Char('0')), ftString,
                5);
        ds.FieldDefs().Add(QStringLiteral("Ação"), ftString, 5);
        ds.CreateDataSet();
    };
    definir(0);
    for (const QString& nome : {QStringLiteral("C07"), QStringLiteral("c07")})
        EXPECT_EQ(ds.FindField(nome), ds.Fields(7)) << nome.toStdString();
    for (const QString& nome : {QStringLiteral("AÇÃO"), QStringLiteral("ação")})
        EXPECT_EQ(ds.FindField(nome), ds.Fields(40)) << nome.toStdString();
    // The numbers stop at 39, so this name resembles the others but does not exist.
    EXPECT_EQ(ds.FindField(QStringLiteral("C40")), nullptr);
    // The lookups above have already used the first layout. After the change C07 moves from
    // position 7 to 37, and position 7 holds C17, so an index left from before would return the
    // wrong column.
    ds.Close();
    definir(10);
    EXPECT_EQ(ds.FindField(QStringLiteral("c07")), ds.Fields(37));
    EXPECT_EQ(ds.FindField(QStringLiteral("C10")), ds.Fields(0));
    // A copy and a hand-over index the fields they hold, not the origin's.
    TClientDataSet copia;
    copia.CopiarDados(ds);
    EXPECT_EQ(copia.FindField(QStringLiteral("c07")), copia.Fields(37));
    TClientDataSet assumido;
    // The hand-over moves the fields out of the origin: they must report the new dataset as their
    // owner, and the origin must no longer find any trace of C10.
    assumido.AssumirDados(copia);
    EXPECT_EQ(assumido.FindField(QStringLiteral("ação")), assumido.Fields(40));
    EXPECT_EQ(assumido.FindField(QStringLiteral("C10"))->DataSet(), &assumido);
    EXPECT_EQ(copia.FindField(QStringLiteral("C10")), nullptr);
}

TEST(ClientDataSet, BuscaPorNomeIgualAntesEDepoisDoIndice) {
    // A wide row is searched through an index of its names as defined and one without case:
    // every spelling must find its field, accents and foldings included, the first time and
    // the later ones, and a name that is absent nothing.
    TClientDataSet ds;
    for (int i = 0; i < 30; ++i)
        ds.FieldDefs().Add(QStringLiteral("col_%1").arg(i), ftString, 5);
    // After the thirty plain names these three take positions 30, 31 and 32, the numbers expected
    // in the table below.
    ds.FieldDefs().Add(QStringLiteral("Ação"), ftString, 5);
    ds.FieldDefs().Add(QStringLiteral("kelvin"), ftString, 5);
    ds.FieldDefs().Add(QStringLiteral("Straße"), ftString, 5);
    ds.CreateDataSet();
    // Case is folded one character at a time. The Kelvin sign U+212A folds to 'k' and so finds
    // 'kelvin', but 'ß' is not expanded to 'ss', so 'STRASSE' finds nothing. Accents and trailing
    // spaces count: 'acao' and 'col_1 ' are absent.
    const struct {
        QString Nome;
        int Campo;  // -1: absent
    } casos[] = {
        {QStringLiteral("col_0"), 0},
        {QStringLiteral("COL_29"), 29},
        {QStringLiteral("Col_7"), 7},
        {QStringLiteral("AÇÃO"), 30},
        {QStringLiteral("ação"), 30},
        {QStringLiteral("acao"), -1},
        {QString(QChar(0x212A)) + QStringLiteral("ELVIN"), 31},
        {QStringLiteral("STRASSE"), -1},
        {QStringLiteral("straße"), 32},
        {QStringLiteral("col_30"), -1},
        {QString(), -1},
        {QStringLiteral("col_1 "), -1},
    };
    // The rounds repeat the same lookups on one dataset, so an index built on the way must answer
    // just as the first search did, for misses as well as hits.
    for (int rodada = 0; rodada < 3; ++rodada)
        for (const auto& c : casos)
            EXPECT_EQ(ds.FindField(c.Nome), c.Campo < 0 ? nullptr : ds.Fields(c.Campo))
                << rodada << ' ' << c.Nome.toStdString();
}

TEST(ClientDataSet, NomeDuplicadoSemCaixaRecusadoNaOrdemDosCampos) {
    // The first field whose name repeats an earlier one, without regard to case, is named; the
    // checks run field after field, so an earlier fault wins.
    const struct {
        // For a, b, B, A the third name is reported, because 'B' repeats 'b' before 'A' is
        // reached. With a blank second name the blank is reported first, and with a, A and an
        // empty name the duplicate is. A name of spaces alone counts as no name, and positions
        // count from 1.
        QStringList Nomes;
        QString Mensagem;
    } casos[] = {
        {{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("B"), QStringLiteral("A")},
         QStringLiteral("Campo 'B' duplicado")},
        {{QStringLiteral("Ação"), QStringLiteral("x"), QStringLiteral("AÇÃO")},
         QStringLiteral("Campo 'AÇÃO' duplicado")},
        {{QStringLiteral("k"), QString(QChar(0x212A))},
         QStringLiteral("Campo '%1' duplicado").arg(QChar(0x212A))},
        {{QStringLiteral("a"), QStringLiteral(" "), QStringLiteral("A")},
         QStringLiteral("Campo sem nome na posição 2")},
        {{QStringLiteral("a"), QStringLiteral("A"), QString()},
         QStringLiteral("Campo 'A' duplicado")},
        {{QStringLiteral("acao"), QStringLiteral("ação"), QStringLiteral("ACAO_")},
         QStringLiteral("<nenhuma exceção>")},
    };
    for (const auto& c : casos) {
        // A fresh dataset for each case keeps the names of one list from counting as duplicates in
        // the next.
        TClientDataSet ds;
        for (const QString& n : c.Nomes)
            ds.FieldDefs().Add(n, ftString, 5);
        EXPECT_EQ(MensagemDe([&] { ds.CreateDataSet(); }), c.Mensagem)
            << c.Nomes.join(u',').toStdString();
        // A refused structure must leave the dataset closed, not half open.
        EXPECT_EQ(ds.Active(), c.Mensagem == QStringLiteral("<nenhuma exceção>"));
    }
}

TEST(ClientDataSet, EstruturaInvalidaECicloDeAberturaEFechamento) {
    TClientDataSet ds;
    EXPECT_EQ(MensagemDe([&] { ds.CreateDataSet(); }),
              QStringLiteral("DataSet sem definição de campos"));
    ds.FieldDefs().Add(QStringLiteral("A"), ftString, 5);
    // A different type does not make the name distinct.
    ds.FieldDefs().Add(QStringLiteral("a"), ftInteger);
    EXPECT_EQ(MensagemDe([&] { ds.CreateDataSet(); }), QStringLiteral("Campo 'a' duplicado"));
    EXPECT_FALSE(ds.Active());

    // The rejected definitions are still in the list, so they must be cleared or the next
    // CreateDataSet would fail on the same duplicate.
    ds.FieldDefs().Clear();
    ds.FieldDefs().Add(QStringLiteral("A"), ftString, 5);
    ds.CreateDataSet();
    ds.Append();
    ds.Fields(0)->SetAsString(QStringLiteral("x"));
    ds.Post();
    // The fields cannot be dropped while the dataset is open.
    EXPECT_THROW(ds.ClearFields(), EVorstalError);
    // Closing discards fields and rows but keeps the definitions, which is what lets Open build
    // the field again. The row posted before does not come back.
    ds.Close();
    EXPECT_FALSE(ds.Active());
    EXPECT_EQ(ds.FieldCount(), 0);
    EXPECT_EQ(ds.RecordCount(), 0);
    EXPECT_EQ(ds.FieldDefs().Count(), 1);
    EXPECT_EQ(MensagemDe([&] { ds.Append(); }),
              QStringLiteral("Operação não permitida com o DataSet fechado"));
    ds.Open();
    EXPECT_EQ(ds.FieldCount(), 1);
    EXPECT_TRUE(ds.IsEmpty());
}

// ---- Values ------------------------------------------------------------------------------------

TEST(ClientDataSet, NuloLeComoVazioZeroOuDataVazia) {
    TClientDataSet ds;
    ds.FieldDefs().Add(QStringLiteral("S"), ftString, 5);
    ds.FieldDefs().Add(QStringLiteral("I"), ftLargeint);
    ds.FieldDefs().Add(QStringLiteral("F"), ftFloat);
    ds.FieldDefs().Add(QStringLiteral("C"), ftCurrency);
    ds.FieldDefs().Add(QStringLiteral("D"), ftDateTime);
    ds.FieldDefs().Add(QStringLiteral("B"), ftBoolean);
    ds.CreateDataSet();
    // No field here is required, so a row with nothing written to it passes Post.
    ds.Append();
    ds.Post();
    EXPECT_EQ(ds.Fields(0)->AsString(), QString());
    EXPECT_EQ(ds.Fields(1)->AsInteger(), 0);
    EXPECT_EQ(ds.Fields(2)->AsFloat(), 0.0);
    EXPECT_EQ(ds.Fields(3)->AsCurrency(), Currency());
    EXPECT_TRUE(ds.Fields(4)->AsDateTime().isNull());
    EXPECT_TRUE(ds.Fields(4)->AsTDateTime().Vazia());
    EXPECT_FALSE(ds.Fields(5)->AsBoolean());
    // The typed readers turn null into zero, false or empty, so IsNull is what tells a null from a
    // real zero. The display text is blank too: a null number does not show as 0.
    for (int i = 0; i < ds.FieldCount(); ++i) {
        EXPECT_TRUE(ds.Fields(i)->IsNull()) << i;
        EXPECT_EQ(ds.Fields(i)->DisplayText(), QString()) << i;
    }
}

TEST(ClientDataSet, ConversoesNaEscritaENaLeitura) {
    TClientDataSet ds;
    ds.FieldDefs().Add(QStringLiteral("S"), ftString, 5);
    ds.FieldDefs().Add(QStringLiteral("I"), ftInteger);
    ds.FieldDefs().Add(QStringLiteral("W"), ftWord);
    ds.FieldDefs().Add(QStringLiteral("F"), ftFloat);
    ds.FieldDefs().Add(QStringLiteral("C"), ftCurrency);
    ds.FieldDefs().Add(QStringLiteral("D"), ftDate);
    ds.FieldDefs().Add(QStringLiteral("DT"), ftDateTime);
    ds.FieldDefs().Add(QStringLiteral("M"), ftMemo);
    ds.CreateDataSet();
    ds.Append();
    // Looks the field up by name on each call; the writes below depend on the row opened by the
    // Append above.
    auto f = [&](const char* n) { return ds.FieldByName(QString::fromLatin1(n)); };

    f("S")->SetAsString(QStringLiteral("abcdefgh"));  // cut to the size
    // Spaces around the number are ignored. The value is held as a 64-bit integer, although the
    // field is ftInteger and the input was text.
    f("I")->SetAsString(QStringLiteral(" 42 "));
    f("W")->SetValue(QVariant(7));
    f("F")->SetAsString(QStringLiteral("1234,5"));
    f("C")->SetAsString(QStringLiteral("0,1"));
    f("D")->SetAsString(QStringLiteral("05/03/2024"));
    f("DT")->SetAsString(QStringLiteral("05/03/2024 14:30:15"));
    f("M")->SetAsString(QString(300, u'x'));  // memos are not cut
    ds.Post();

    EXPECT_EQ(f("S")->AsString(), QStringLiteral("abcde"));
    EXPECT_EQ(f("I")->Value().typeId(), QMetaType::LongLong);
    EXPECT_EQ(f("I")->AsInteger(), 42);
    EXPECT_EQ(f("W")->AsInteger(), 7);
    EXPECT_EQ(f("F")->AsFloat(), 1234.5);
    EXPECT_EQ(f("F")->AsString(), QStringLiteral("1234,5"));
    // The raw value counts ten-thousandths: 0,1 is 1000, and the 2.5 written further down is
    // 25000.
    EXPECT_EQ(f("C")->AsCurrency(), Currency::FromRaw(1000));
    EXPECT_EQ(f("C")->Value().value<Currency>().Raw(), 1000);  // exact, no binary float
    EXPECT_EQ(f("D")->AsDate(), QDate(2024, 3, 5));
    // A date field read as a date and time gives midnight of that day.
    EXPECT_EQ(f("D")->AsDateTime(), DataHoraParede(QDate(2024, 3, 5)));
    EXPECT_EQ(f("DT")->AsDateTime(), DataHoraParede(QDate(2024, 3, 5), QTime(14, 30, 15)));
    EXPECT_EQ(f("DT")->AsString(), QStringLiteral("05/03/2024 14:30:15"));
    EXPECT_EQ(f("M")->AsString().size(), 300);
    EXPECT_EQ(f("F")->AsInteger(), 1234);  // rounds half to even
    EXPECT_EQ(f("C")->AsFloat(), 0.1);

    // The row must be in edit state for the conversions to be reached. Each bad text is refused at
    // the write and quoted in the message: '1.5' because the decimal sign is the comma, 31/02
    // because there is no such day. The edit stays open, so the valid writes after them go
    // through.
    ds.Edit();
    EXPECT_EQ(MensagemDe([&] { f("I")->SetAsString(QStringLiteral("12a")); }),
              QStringLiteral("'12a' não é um valor inteiro válido para o campo 'I'"));
    EXPECT_EQ(MensagemDe([&] { f("F")->SetAsString(QStringLiteral("1.5")); }),
              QStringLiteral("'1.5' não é um número válido para o campo 'F'"));
    EXPECT_EQ(MensagemDe([&] { f("D")->SetAsString(QStringLiteral("31/02/2024")); }),
              QStringLiteral("'31/02/2024' não é uma data válida para o campo 'D'"));
    f("DT")->SetAsDate(QDate(2024, 1, 2));
    EXPECT_EQ(f("DT")->AsString(), QStringLiteral("02/01/2024"));  // midnight shows the date only
    f("C")->SetAsFloat(2.5);
    EXPECT_EQ(f("C")->AsCurrency(), Currency::FromRaw(25000));
    f("S")->Clear();
    EXPECT_TRUE(f("S")->IsNull());
    ds.Post();
}

TEST(ClientDataSet, TextoExibidoComFormatosBrasileirosEMascara) {
    TClientDataSet ds;
    ds.FieldDefs().Add(QStringLiteral("F"), ftFloat);
    ds.FieldDefs().Add(QStringLiteral("C"), ftCurrency);
    ds.FieldDefs().Add(QStringLiteral("I"), ftInteger);
    ds.FieldDefs().Add(QStringLiteral("D"), ftDate);
    ds.FieldDefs().Add(QStringLiteral("CNPJ"), ftString, 14);
    ds.CreateDataSet();
    // In the pattern the comma marks thousands and the point decimals, while the output has them
    // the Brazilian way round. DisplayText uses this pattern and Text the edit one, so 1234.5
    // shows as 1.234,50 but is edited as 1234,50.
    ds.Fields(0)->SetDisplayFormat(QStringLiteral("#,##0.00"));
    ds.Fields(0)->SetEditFormat(QStringLiteral("0.00"));
    ds.Fields(1)->SetDisplayFormat(QStringLiteral("#,##0.00"));
    ds.Fields(2)->SetDisplayFormat(QStringLiteral("000"));
    ds.Fields(3)->SetDisplayFormat(QStringLiteral("mm/yyyy"));
    // The mask shapes the displayed text and not the value: the fourteen digits fill the field's
    // size exactly, and AsString returns them without punctuation.
    ds.Fields(4)->SetEditMask(QStringLiteral("99.999.999/9999-99;0;_"));
    ds.Append();
    ds.Fields(0)->SetAsFloat(1234.5);
    // The raw amount divided by 10000 is 1234567.89.
    ds.Fields(1)->SetAsCurrency(Currency::FromRaw(12345678900));
    ds.Fields(2)->SetAsInteger(7);
    ds.Fields(3)->SetAsDate(QDate(2024, 3, 5));
    ds.Fields(4)->SetAsString(QStringLiteral("11222333000181"));
    ds.Post();

    EXPECT_EQ(ds.Fields(0)->DisplayText(), QStringLiteral("1.234,50"));
    EXPECT_EQ(ds.Fields(0)->Text(), QStringLiteral("1234,50"));
    EXPECT_EQ(ds.Fields(1)->DisplayText(), QStringLiteral("1.234.567,89"));
    // A currency field also answers as a float, so code that asks IsFloat treats both kinds as
    // numbers.
    EXPECT_TRUE(ds.Fields(1)->IsFloat());
    EXPECT_EQ(ds.Fields(2)->DisplayText(), QStringLiteral("007"));
    EXPECT_EQ(ds.Fields(3)->DisplayText(), QStringLiteral("03/2024"));
    EXPECT_EQ(ds.Fields(4)->DisplayText(), QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(ds.Fields(4)->AsString(), QStringLiteral("11222333000181"));
}

// ---- Locate, order and filter ------------------------------------------------------------------

TEST(ClientDataSet, LocateSemCaixaPorChaveParcialEPorVariosCampos) {
    auto ds = NovoDataSet();
    Incluir(*ds, 1, QStringLiteral("Maria"), QStringLiteral("SP"));
    Incluir(*ds, 2, QStringLiteral("MARCOS"), QStringLiteral("RJ"));
    Incluir(*ds, 3, QStringLiteral("marcos"), QStringLiteral("SP"));
    ds->First();

    struct Caso {
        QString campos;
        // One plain value for one field, or a list with one value per field when several names are
        // joined with ';'.
        QVariant valores;
        // Zero asks for an exact match; the flags combine, so a partial key can also ignore case.
        TLocateOptions opcoes;
        qint64 esperado;  // 0: not found
    } casos[] = {
        {QStringLiteral("NOME"), QStringLiteral("marcos"), 0, 3},
        {QStringLiteral("NOME"), QStringLiteral("marcos"), loCaseInsensitive, 2},
        {QStringLiteral("nome"), QStringLiteral("MAR"), loPartialKey, 2},
        {QStringLiteral("NOME"), QStringLiteral("mar"), loPartialKey, 3},
        {QStringLiteral("NOME"), QStringLiteral("mar"), loPartialKey | loCaseInsensitive, 1},
        {QStringLiteral("NOME"), QStringLiteral("marc"), loCaseInsensitive, 0},
        {QStringLiteral("NOME;UF"), QVariantList{QStringLiteral("MARCOS"), QStringLiteral("SP")},
         loCaseInsensitive, 3},
        {QStringLiteral("COD"), QStringLiteral("2"), 0, 2},
        {QStringLiteral("COD"), 9, 0, 0},
    };
    for (const Caso& c : casos) {
        // Starting on row 2 shows that the search runs from the top and not from the cursor: 'mar'
        // as a partial key without case finds row 1. The exact 'marcos' skips the upper case row 2
        // and finds 3, and 'marc' without the partial key finds nothing. Resetting the row each
        // time keeps the cases independent.
        ds->SetRecNo(2);
        const bool achou = ds->Locate(c.campos, c.valores, c.opcoes);
        EXPECT_EQ(achou, c.esperado != 0) << c.campos.toStdString() << " " << c.esperado;
        // A miss leaves the cursor where it was.
        EXPECT_EQ(ds->FieldByName(QStringLiteral("COD"))->AsInteger(), achou ? c.esperado : 2)
            << c.campos.toStdString();
    }
    // An unknown field, or fewer values than fields, is an error in the call and throws; it is not
    // reported as a row not found.
    EXPECT_THROW(ds->Locate(QStringLiteral("NADA"), 1), EVorstalError);
    EXPECT_THROW(ds->Locate(QStringLiteral("NOME;UF"), QStringLiteral("x")), EVorstalError);
}

TEST(ClientDataSet, OrdenacaoPorDoisCamposSegueAsAlteracoes) {
    auto ds = NovoDataSet();
    Incluir(*ds, 1, QStringLiteral("Bruno"), QStringLiteral("SP"));
    Incluir(*ds, 2, QStringLiteral("Ana"), QStringLiteral("SP"));
    Incluir(*ds, 3, QStringLiteral("Carla"), QStringLiteral("MG"));
    Incluir(*ds, 4, QStringLiteral("Ávila"), QStringLiteral("SP"));
    Incluir(*ds, 5, QStringLiteral("Bia"), QStringLiteral("MG"));
    ds->Locate(QStringLiteral("COD"), 2);
    // UF decides first and NOME breaks ties: MG holds Bia (5) and Carla (3), then SP holds Ana
    // (2), Ávila (4) and Bruno (1).
    ds->SetIndexFieldNames(QStringLiteral("UF;NOME"));
    EXPECT_EQ(ds->FieldByName(QStringLiteral("COD"))->AsInteger(), 2) << "o cursor fica na linha";
    // Portuguese order: "Ávila" sorts with the A's.
    EXPECT_EQ(Codigos(*ds), (QList<qint64>{5, 3, 2, 4, 1}));

    // An edited or new row takes its place in the order.
    ds->Locate(QStringLiteral("COD"), 3);
    ds->Edit();
    ds->FieldByName(QStringLiteral("UF"))->SetAsString(QStringLiteral("SP"));
    // Posting moves Carla from the MG group to the end of SP, and the cursor moves along with her.
    ds->Post();
    EXPECT_EQ(ds->FieldByName(QStringLiteral("COD"))->AsInteger(), 3);
    Incluir(*ds, 6, QStringLiteral("Alberto"), QStringLiteral("MG"));
    EXPECT_EQ(ds->RecNo(), 1);
    EXPECT_EQ(Codigos(*ds), (QList<qint64>{6, 5, 2, 4, 1, 3}));

    // An empty list of fields returns the rows to the order they were added in, so the original
    // sequence survives sorting and edits.
    ds->SetIndexFieldNames(QString());
    EXPECT_EQ(Codigos(*ds), (QList<qint64>{1, 2, 3, 4, 5, 6}));
    EXPECT_THROW(ds->SetIndexFieldNames(QStringLiteral("UF;NADA")), EVorstalError);
    // The failed call leaves the previous order setting in place, although UF, the first name in
    // its list, is valid.
    EXPECT_EQ(ds->IndexFieldNames(), QString());
}

TEST(ClientDataSet, OrdemJaAplicadaFicaComoVeioEOrdenarDeNovoReordena) {
    auto ds = NovoDataSet();
    // Rows in an order of their own (as a query sorted them), not the client's.
    Incluir(*ds, 1, QStringLiteral("Carla"));
    Incluir(*ds, 2, QStringLiteral("Ana"));
    Incluir(*ds, 3, QStringLiteral("Bruno"));
    ds->Locate(QStringLiteral("COD"), 2);
    // Records NOME as the order but leaves the rows where they are: the codes stay 1, 2, 3
    // although Carla, Ana, Bruno is not alphabetical. The cursor is kept as well.
    ds->SetIndexFieldNamesAplicado(QStringLiteral("NOME"));
    EXPECT_EQ(ds->IndexFieldNames(), QStringLiteral("NOME"));
    EXPECT_EQ(ds->FieldByName(QStringLiteral("COD"))->AsInteger(), 2);
    EXPECT_EQ(Codigos(*ds), (QList<qint64>{1, 2, 3}));
    // Sorting again is the ordinary index.
    ds->SetIndexFieldNames(QStringLiteral("NOME"));
    // Asking for the same field name again must not be skipped as no change, since the rows have
    // not been sorted yet.
    EXPECT_EQ(Codigos(*ds), (QList<qint64>{2, 3, 1}));
    Incluir(*ds, 4, QStringLiteral("Beatriz"));
    EXPECT_EQ(Codigos(*ds), (QList<qint64>{2, 4, 3, 1}));
}

TEST(ClientDataSet, CelulasDeCargaSeguemAVisaoECelulaTomadaFicaNula) {
    auto ds = NovoDataSet();
    Incluir(*ds, 1, QStringLiteral("Carla"));
    Incluir(*ds, 2, QStringLiteral("Ana"));
    ds->SetIndexFieldNames(QStringLiteral("NOME"));
    // The cells of a row lie in field order, so the field's index serves as the offset into the
    // array.
    const int nome = ds->FieldByName(QStringLiteral("NOME"))->Index();
    // Positions count from 0 here, unlike RecNo, and follow the view: with the index on NOME the
    // first row is Ana, code 2, not the first one added. The pointer is checked before it is read.
    QVariant* primeira = ds->CelulasCarga(0);
    ASSERT_NE(primeira, nullptr);
    EXPECT_EQ(primeira[nome].toString(), QStringLiteral("Ana"));
    QVariant tomado;
    // Swapping with a null value takes the content out of the stored row without a copy and leaves
    // null behind. This changes the row directly, with no Edit or Post, and the other cells keep
    // their values.
    tomado.swap(primeira[nome]);
    EXPECT_EQ(tomado.toString(), QStringLiteral("Ana"));
    ds->First();
    EXPECT_TRUE(ds->FieldByName(QStringLiteral("NOME"))->IsNull());
    EXPECT_EQ(ds->FieldByName(QStringLiteral("COD"))->AsInteger(), 2);
    // Out of the view, or with a row being written, there are no cells to take.
    EXPECT_EQ(ds->CelulasCarga(2), nullptr);
    EXPECT_EQ(ds->CelulasCarga(-1), nullptr);
    // Being in edit state is enough to refuse the cells, even for position 0, which was available
    // a moment ago.
    ds->Edit();
    EXPECT_EQ(ds->CelulasCarga(0), nullptr);
    ds->Cancel();
}

TEST(ClientDataSet, FiltroEscondeLinhasDaContagemEDaNavegacao) {
    auto ds = NovoDataSet();
    for (int i = 1; i <= 6; ++i)
        Incluir(*ds, i, QString(), i % 2 ? QStringLiteral("SP") : QStringLiteral("RJ"));
    // The callback receives the dataset and reads the fields of the row under test through it;
    // returning true keeps the row visible.
    ds->SetOnFilterRecord(
        [](TClientDataSet& d) { return d.FieldByName(QStringLiteral("UF"))->AsString() == "SP"; });
    EXPECT_EQ(ds->RecordCount(), 6) << "o filtro só vale com Filtered";
    ds->SetFiltered(true);
    EXPECT_EQ(ds->RecordCount(), 3);
    EXPECT_EQ(Codigos(*ds), (QList<qint64>{1, 3, 5}));
    // Row 2 is stored but hidden, and Locate searches just the visible rows.
    EXPECT_FALSE(ds->Locate(QStringLiteral("COD"), 2));

    // A row edited out of the filter leaves the view; a new one that fails it is kept hidden.
    ds->Locate(QStringLiteral("COD"), 3);
    ds->Edit();
    ds->FieldByName(QStringLiteral("UF"))->SetAsString(QStringLiteral("RJ"));
    ds->Post();
    EXPECT_EQ(Codigos(*ds), (QList<qint64>{1, 5}));
    Incluir(*ds, 7, QString(), QStringLiteral("RJ"));
    EXPECT_EQ(ds->RecordCount(), 2);

    ds->SetFiltered(false);
    // The six original rows plus code 7 are all still stored, including those added or edited
    // while hidden from view.
    EXPECT_EQ(ds->RecordCount(), 7);
}

// ---- Master and detail -------------------------------------------------------------------------

TEST(ClientDataSet, DetalheSegueOMestreEIncluiNaLinhaDoMestre) {
    TClientDataSet mestre;
    mestre.FieldDefs().Add(QStringLiteral("IDX"), ftInteger);
    mestre.CreateDataSet();
    for (int i = 1; i <= 2; ++i) {
        mestre.Append();
        mestre.Fields(0)->SetAsInteger(i);
        mestre.Post();
    }
    TClientDataSet detalhe;
    detalhe.FieldDefs().Add(QStringLiteral("IDXMestre"), ftInteger);
    detalhe.FieldDefs().Add(QStringLiteral("ITEM"), ftString, 10);
    detalhe.CreateDataSet();
    const struct {
        int mestre;
        const char* item;
    } itens[] = {{1, "a"}, {2, "b"}, {1, "c"}};
    for (const auto& it : itens) {
        detalhe.Append();
        detalhe.Fields(0)->SetAsInteger(it.mestre);
        detalhe.Fields(1)->SetAsString(QString::fromLatin1(it.item));
        detalhe.Post();
    }
    TDataSource dsMestre;
    dsMestre.SetDataSet(&mestre);
    // The detail's index fields pair up with the master fields by position, so IDXMestre is
    // matched against IDX although the names differ.
    detalhe.SetIndexFieldNames(QStringLiteral("IDXMestre"));
    detalhe.SetMasterFields(QStringLiteral("IDX"));
    // From here the detail shows the rows of the master's current row, and each move of the master
    // changes its view.
    detalhe.SetMasterSource(&dsMestre);

    mestre.First();
    EXPECT_EQ(detalhe.RecordCount(), 2);
    mestre.Next();
    EXPECT_EQ(detalhe.RecordCount(), 1);
    EXPECT_EQ(detalhe.Fields(1)->AsString(), QStringLiteral("b"));

    // Append fills the linking field from the master row, here 2, so the new item belongs to it
    // without the caller writing the key.
    detalhe.Append();
    EXPECT_EQ(detalhe.Fields(0)->AsInteger(), 2);
    detalhe.Fields(1)->SetAsString(QStringLiteral("d"));
    detalhe.Post();
    EXPECT_EQ(detalhe.RecordCount(), 2);
    // The item added under master 2 must not show here: master 1 still has just 'a' and 'c'.
    mestre.First();
    EXPECT_EQ(detalhe.RecordCount(), 2);

    // A new master row has no details; without a master source every row shows.
    mestre.Append();
    mestre.Fields(0)->SetAsInteger(3);
    // The detail already follows the key of the master row still being inserted, before its Post.
    EXPECT_EQ(detalhe.RecordCount(), 0);
    mestre.Post();
    // Without a source the link ends, and the three original items and the added one are all
    // visible.
    detalhe.SetMasterSource(nullptr);
    EXPECT_EQ(detalhe.RecordCount(), 4);
}

// ---- Data source -------------------------------------------------------------------------------

TEST(ClientDataSet, DataSourceRepassaEstadoDadosERolagemEPodeSerDesligado) {
    auto ds = NovoDataSet();
    Incluir(*ds, 1, QStringLiteral("A"));
    Incluir(*ds, 2, QStringLiteral("B"));
    TDataSource fonte;
    // The source gets a plain pointer and does not own the dataset, which the test destroys
    // further down.
    fonte.SetDataSet(ds.get());
    EXPECT_EQ(fonte.State(), dsBrowse);
    QList<TField*> dados;
    int estados = 0;
    // Connecting after the dataset is attached keeps any signals from attaching out of the counts.
    QObject::connect(&fonte, &TDataSource::DataChange, [&](TField* f) { dados << f; });
    QObject::connect(&fonte, &TDataSource::StateChange, [&] { ++estados; });

    ds->First();
    // Stops the test here if the count is wrong, because the next line reads the first element.
    ASSERT_EQ(dados.size(), 1);
    EXPECT_EQ(dados[0], nullptr);  // a scroll
    ds->Edit();
    EXPECT_EQ(estados, 1);
    TField* nome = ds->FieldByName(QStringLiteral("NOME"));
    // A write reports the field that changed, so a listener can refresh that field alone; a scroll
    // carries null, meaning the whole row.
    nome->SetAsString(QStringLiteral("X"));
    EXPECT_EQ(dados.last(), nome);
    // One state change came from Edit and one from Post, which makes two.
    ds->Post();
    EXPECT_EQ(estados, 2);

    fonte.SetEnabled(false);
    // The records are cleared after disabling, so whatever follows must come from the moves and
    // edits made while the source is off.
    dados.clear();
    estados = 0;
    ds->Next();
    ds->Edit();
    ds->Cancel();
    EXPECT_TRUE(dados.isEmpty());
    EXPECT_EQ(estados, 0);
    // Enabling again sends one state change and one data change, so listeners catch up with the
    // row the cursor reached in the meantime.
    fonte.SetEnabled(true);
    EXPECT_EQ(estados, 1);
    EXPECT_EQ(dados.size(), 1);

    ds.reset();  // the source outlives its dataset
    // The source must notice the destruction and drop its pointer; its state then reads as
    // inactive instead of being asked of a dataset that is gone.
    EXPECT_EQ(fonte.DataSet(), nullptr);
    EXPECT_EQ(fonte.State(), dsInactive);
}
