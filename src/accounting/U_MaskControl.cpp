#include "U_MaskControl.h"

#include <QRegularExpression>

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_Field.h"
#include "U_VorstalException.h"

namespace {

// The aggregate item takes this fixed mask because MascaraDoTipo has no mask of the year to give
// for it.
const QString kMascaraItemAgregado = QStringLiteral("999.999.999.999");

// The pieces of a number or mask between separators, empty pieces skipped.
QStringList GruposMascara(const QString& Texto) {
    return Texto.split(QLatin1Char('.'), Qt::SkipEmptyParts);
}

// The value of a group: a non-empty run of digits, or a conversion error.
qint64 ValorGrupo(const QString& Grupo) {
    // Eighteen digits is the limit because any such value, and that value plus one, fits in a
    // qint64. Blanks are refused as well, so groups padded by FormatarConta must be trimmed or
    // filled with zeros before they come here.
    static const QRegularExpression digitos(QStringLiteral("^[0-9]{1,18}$"));
    if (!digitos.match(Grupo).hasMatch())
        throw EVorstalError(QStringLiteral("\"%1\" não é um grupo numérico válido.").arg(Grupo));
    return Grupo.toLongLong();
}

// Every group of the list read as a value (validating them all).
QList<qint64> ValoresGrupos(const QStringList& Lista) {
    QList<qint64> valores;
    for (const QString& g : Lista)
        valores << ValorGrupo(g);
    return valores;
}

// The year of the taxpayer, read anew; its fields stay empty when it does not exist.
TNegocioPtr<TExercicioContabil> LerExercicioMascara(const QString& Contribuinte, qint64 Exercicio,
                                                    TConexaoServidor* Conexao) {
    // Both keys have to be in place before Ler, which looks the year up by them.
    auto exercicio = TClasseNegocio::Novo<TExercicioContabil>(Conexao);
    exercicio->cod_fcontribuinte = Contribuinte;
    exercicio->cod_exercicio_contabil = Exercicio;
    exercicio->Ler();
    return exercicio;
}

// Returns an empty text for the aggregate item; GerarProximoSequencial picks kMascaraItemAgregado
// for that type and does not call this.
QString MascaraDoTipo(const TExercicioContabil& Exercicio, TTipoMascara Tipo) {
    switch (Tipo) {
        case tmContaContabil:
            return Exercicio.msk_conta_contabil;
        case tmCentroCusto:
            return Exercicio.msk_centro_custo;
        case tmGrupoAtivo:
            return Exercicio.msk_grupo_ativo;
        case tmItemAgregadoAtivo:
            break;
    }
    return QString();
}

// The name goes straight into the SQL text, so it must remain one of these literals. The aggregate
// item would get the account column, but LerMascaraDoExercicioPorTipo returns before asking for
// it.
QString ColunaMascaraDoTipo(TTipoMascara Tipo) {
    switch (Tipo) {
        case tmCentroCusto:
            return QStringLiteral("msk_centro_custo");
        case tmGrupoAtivo:
            return QStringLiteral("msk_grupo_ativo");
        case tmContaContabil:
        case tmItemAgregadoAtivo:
            break;
    }
    return QStringLiteral("msk_conta_contabil");
}

// Names the attribute from which the last stored number is read. It is empty for the aggregate
// item, whose branch in GerarProximoSequencial skips that reading.
QString ColunaNumeroDoTipo(TTipoMascara Tipo) {
    switch (Tipo) {
        case tmContaContabil:
            return QStringLiteral("des_num_conta_contabil");
        case tmCentroCusto:
            return QStringLiteral("des_num_centro_custo");
        case tmGrupoAtivo:
            return QStringLiteral("des_num_grupo");
        case tmItemAgregadoAtivo:
            break;
    }
    return QString();
}

// The first N groups joined by ".".
QString MontarContaParcial(const QStringList& Grupos, int N) {
    // With groups 1, 1, 01, 000 and N = 3 the result is "1.1.01". An N beyond the list simply
    // gives all the groups.
    return Grupos.mid(0, N).join(QLatin1Char('.'));
}

// How many digits a stored account number has, 0 when it carries anything but digits; an
// index of the accounts serves it.
const QString kDigitosDoNumero = QStringLiteral(
    "(CASE WHEN c.des_num_conta_contabil ~ '^[0-9]+$' THEN length(c.des_num_conta_contabil) "
    "ELSE 0 END)");

// The digits of a formatted prefix ("1.1.1.01") whose groups lie on those of a year's mask
// made of "9" groups alone, of 18 digits at most, and which is no longer than 30 characters:
// each group at its mask group's width, the last one possibly wider when it is the mask's last
// (a number's digits past the mask). The server writes a number of digits alone, as long as
// these digits or longer, with the prefix exactly when the number starts with them. Empty for
// any other prefix or mask.
QString DigitosDoPrefixo(const QString& Conta, const QString& MascaraAno) {
    // Accepts the mask with or without the tail that LerMascaraDoExercicio may add: "9.9.99;0;_"
    // captures "9.9.99". A mask with any other character in its groups does not match, and the
    // caller then compares formatted text instead.
    static const QRegularExpression principal(QStringLiteral("^ *(9+(?:\\.9+)*)(?:[; ].*)?$"),
                                              QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression prefixo(QStringLiteral("^[0-9]+(?:\\.[0-9]+)*$"));
    const QRegularExpressionMatch m = principal.match(MascaraAno);
    if (!m.hasMatch() || Conta.size() > 30 || !prefixo.match(Conta).hasMatch())
        return QString();
    const QString mascara = m.captured(1);
    if (mascara.count(QLatin1Char('9')) > 18)
        return QString();
    const QStringList grupos = mascara.split(QLatin1Char('.'));
    const QStringList pecas = Conta.split(QLatin1Char('.'));
    if (pecas.size() > grupos.size())
        return QString();
    for (qsizetype i = 0; i < pecas.size(); ++i) {
        const qsizetype largura = grupos.at(i).size();
        const bool ultimoDaMascara = i == grupos.size() - 1;
        if (pecas.at(i).size() != largura && !(ultimoDaMascara && pecas.at(i).size() > largura))
            return QString();
    }
    return pecas.join(QString());
}

// Split at "." with blanks around the pieces dropped.
QStringList GruposAparados(const QString& Texto) {
    // Unlike GruposMascara, this also drops groups made of blanks alone, which ValorGrupo would
    // refuse: "1. .02" yields 1 and 02. The later groups then move up one position.
    QStringList grupos;
    for (const QString& g : Texto.split(QLatin1Char('.'), Qt::SkipEmptyParts))
        if (!g.trimmed().isEmpty())
            grupos << g.trimmed();
    return grupos;
}

}  // namespace

// Without a business class no object is created, and the methods that generate numbers throw. The
// year object is created in either case, but holds no mask until ObterMascaraDaTabela reads it.
TMaskControl::TMaskControl(TConexaoServidor* Conexao, TClasseObjeto ClasseObjeto,
                           TTipoMascara TipoMascara, QObject* parent)
    : TClasseBasicaConexao(Conexao, parent),
      FClasseObjeto(ClasseObjeto),
      FTipoMascara(TipoMascara) {
    if (FClasseObjeto != nullptr)
        FObjetoNegocio = TClasseNegocio::CriarPtr(FClasseObjeto, Conexao);
    FExercicioContabil = TClasseNegocio::Novo<TExercicioContabil>(Conexao);
}

TMaskControl::TMaskControl(TConexaoServidor* Conexao, TTipoMascara TipoMascara, QObject* parent)
    : TMaskControl(Conexao, nullptr, TipoMascara, parent) {}

TMaskControl::~TMaskControl() = default;

// A parent code of zero passes; only a negative one is refused. The checks come before any
// reading, so a missing key stops the generation without touching the database.
void TMaskControl::EfetuarValidacao() {
    if (Cod_Fcontribuinte.trimmed().isEmpty())
        throw EVorstalAlert(
            QStringLiteral("CNPJ do Contribuinte é de preenchimento obrigatório !"));
    if (Cod_Exercicio_Contabil == 0)
        throw EVorstalAlert(QStringLiteral("Exercício é de preenchimento obrigatório !"));
    if (CodigoContaPai < 0)
        throw EVorstalAlert(QStringLiteral("Conta Pai é de preenchimento obrigatório !"));
}

// Fills the year object from which GerarProximoSequencial later takes the mask, so it has to run
// before that method for the types whose mask belongs to the year.
void TMaskControl::ObterMascaraDaTabela(const QString& Contribuinte, qint64 Exercicio) {
    FExercicioContabil->cod_fcontribuinte = Contribuinte;
    FExercicioContabil->cod_exercicio_contabil = Exercicio;
    FExercicioContabil->Ler();
}

// The order matters: the year gives the mask and the parent record gives the number from which
// GerarProximoSequencial starts. Calling that method directly works on whatever year and record
// were read last.
QString TMaskControl::GerarContaFormatada() {
    EfetuarValidacao();
    if (!FObjetoNegocio)
        throw EVorstalError(
            QStringLiteral("A geração de números precisa da classe de negócio controlada."));
    ObterMascaraDaTabela(Cod_Fcontribuinte, Cod_Exercicio_Contabil);
    // The key column is derived from the table name by replacing its four-character prefix:
    // tab_conta_contabil becomes cod_conta_contabil. A table with a prefix of another length would
    // give a wrong column.
    const QString chave = QStringLiteral("cod_") + FObjetoNegocio->PegarNomeTabelaSQL().mid(4);
    // The parent's code is set as the object's own key, so the Ler below loads the parent itself
    // and not the account about to be created.
    FObjetoNegocio->SetarValorAtributo(chave.toLower(), CodigoContaPai);
    FObjetoNegocio->SetarValorAtributo(QStringLiteral("cod_fcontribuinte"), Cod_Fcontribuinte);
    FObjetoNegocio->SetarValorAtributo(QStringLiteral("cod_exercicio_contabil"),
                                       Cod_Exercicio_Contabil);
    FObjetoNegocio->Ler();
    return GerarProximoSequencial();
}

QString TMaskControl::GerarContaFormatada(bool Formatar) {
    const QString conta = GerarContaFormatada();
    return Formatar ? conta : GerarContaSemMascara(conta);
}

QString TMaskControl::GerarProximoSequencial() {
    if (!FObjetoNegocio)
        throw EVorstalError(
            QStringLiteral("A geração de números precisa da classe de negócio controlada."));
    const QString mascara = FTipoMascara == tmItemAgregadoAtivo
                                ? kMascaraItemAgregado
                                : MascaraDoTipo(*FExercicioContabil, FTipoMascara);
    TClientDataSet campos;
    FObjetoNegocio->MontarDataSetCamposMascarados(&campos);
    QString resultado;
    // Each masked field overwrites the result, so the number of the last one is returned; with no
    // masked field the result is empty.
    for (campos.First(); !campos.Eof(); campos.Next()) {
        const QString valor = campos.FieldByName(QStringLiteral("VAL_CAMPO"))->AsString();
        QStringList grupos = GruposAparados(valor.isEmpty() ? mascara : valor);
        // The level is the last group above zero, so a parent "1.1.00" has level 2, and the prefix
        // passed below to LerUltimoRegistroMascara is "1.1".
        const int nivel = PegarNivelConta(grupos);
        // A fresh object for each field keeps attributes read in an earlier pass out of this
        // search. Taxpayer and year must be set before the last record is sought, as they are the
        // keys that confine it.
        TNegocioPtr<TClasseNegocio> novo =
            TClasseNegocio::CriarPtr(FClasseObjeto, FConexaoServidor);
        novo->SetarValorAtributo(QStringLiteral("cod_fcontribuinte"), Cod_Fcontribuinte);
        novo->SetarValorAtributo(QStringLiteral("cod_exercicio_contabil"), Cod_Exercicio_Contabil);
        if (FTipoMascara != tmItemAgregadoAtivo) {
            novo->LerUltimoRegistroMascara(MontarContaParcial(grupos, nivel));
            const QString numero =
                novo->RetornaValorAtributo(ColunaNumeroDoTipo(FTipoMascara)).toString();
            // Splitting keeps blank groups, so the list has as many groups as the mask even when
            // the stored number is shorter.
            grupos = FormatarConta(numero, mascara).split(QLatin1Char('.'));
            // An empty number formats to dots and blanks alone, " . .  " for "9.9.99". The dots
            // are removed and the rest trimmed to recognise that case, because the increment
            // cannot read a blank group as a value.
            if (GerarContaSemMascara(grupos.join(QLatin1Char('.'))).trimmed().isEmpty())
                grupos = GruposAparados(PegarMascaraPrincipal(mascara));
        }
        // The dots are taken out of the final number: groups 1, 1, 02 are returned as "1102".
        resultado = GerarContaSemMascara(IncrementarNivel(grupos, nivel, mascara));
    }
    return resultado;
}

// ------------------------------------------------------------------ masks and numbers

QString TMaskControl::PegarMascaraPrincipal(const QString& Mascara) {
    // Skips leading blanks and stops at the first ";" or blank, so " 9.9.99;0;_" gives "9.9.99".
    // Applying it again to its own result changes nothing, which lets the methods below pass on
    // masks already cut.
    qsizetype i = 0;
    while (i < Mascara.size() && Mascara.at(i) == QLatin1Char(' '))
        ++i;
    QString principal;
    for (; i < Mascara.size(); ++i) {
        const QChar c = Mascara.at(i);
        if (c == QLatin1Char(';') || c == QLatin1Char(' '))
            break;
        principal += c;
    }
    // Callers rely on never getting an empty mask back; they would otherwise work with zero
    // groups.
    if (principal.isEmpty())
        throw EVorstalError(QStringLiteral("Máscara não informada."));
    return principal;
}

// Counts the digit places of the main part only: "9.9.9.99.999;0;_" has 8.
int TMaskControl::LerQuantidadeDeCaracteresDigitaveisMascara(const QString& Mascara) {
    return int(PegarMascaraPrincipal(Mascara).count(QLatin1Char('9')));
}

QString TMaskControl::FormatarConta(const QString& ContaContabil, const QString& Mascara) {
    try {
        const QString mascara = PegarMascaraPrincipal(Mascara);
        QString resultado;
        qsizetype pos = 0;
        for (const QChar c : mascara) {
            if (c == QLatin1Char('9')) {
                resultado += pos < ContaContabil.size() ? ContaContabil.at(pos) : QLatin1Char(' ');
                ++pos;
            } else {
                resultado += c;
            }
        }
        if (pos < ContaContabil.size())
            resultado += ContaContabil.mid(pos);
        return resultado;
    } catch (const std::exception&) {
        // Without a usable mask the number goes back as it came, so callers that need an error
        // must check the mask themselves.
        return ContaContabil;
    }
}

// Looks only for the separator, so a number of a single group, such as "1", counts as not
// formatted.
bool TMaskControl::ContaEstaFormatada(const QString& ContaContabil, const QString& Separador) {
    return ContaContabil.contains(Separador);
}

QString TMaskControl::CompletarComZerosPorGrupo(const QString& Conta, const QString& Mascara,
                                                const QString& EsquerdaDireita) {
    const QString mascara = PegarMascaraPrincipal(Mascara);
    const QString numero = Conta.contains(QLatin1Char('.')) ? Conta : FormatarConta(Conta, mascara);
    QStringList pecas = GruposMascara(numero);
    const QStringList grupos = GruposMascara(mascara);
    if (pecas.size() < grupos.size())
        throw EVorstalError(QStringLiteral("A conta \"%1\" tem menos grupos que a máscara \"%2\".")
                                .arg(Conta, mascara));
    const bool esquerda =
        EsquerdaDireita == QLatin1String("E") || EsquerdaDireita == QLatin1String("L");
    for (qsizetype i = 0; i < grupos.size(); ++i) {
        const QString g = pecas.at(i).trimmed();
        const qsizetype largura = grupos.at(i).size();
        // Trimming turns a blank group into an empty one, which is then filled entirely with
        // zeros. Groups already as wide as the mask's or wider stay as they are, and so do groups
        // beyond the mask.
        if (g.size() < largura)
            pecas[i] = esquerda ? g.rightJustified(largura, QLatin1Char('0'))
                                : g.leftJustified(largura, QLatin1Char('0'));
    }
    return pecas.join(QLatin1Char('.'));
}

// Takes the position of the last group above zero, passing over zeros in between: 1, 0, 05, 000
// has level 3. An empty list or one of zeros gives 1. Every group is validated first, so a bad one
// throws even below the level.
int TMaskControl::PegarNivelConta(const QStringList& Lista) {
    const QList<qint64> valores = ValoresGrupos(Lista);
    int nivel = 1;
    for (qsizetype i = 0; i < valores.size(); ++i)
        if (valores.at(i) > 0)
            nivel = int(i + 1);
    return nivel;
}

// Only the first character of the delimiter counts, and "." stands in when it is empty. Blank
// groups are dropped before the values are read, so a number padded by FormatarConta is accepted.
int TMaskControl::PegarNivelConta(const QString& Delimitador, const QString& Conta) {
    const QChar separador = Delimitador.isEmpty() ? QLatin1Char('.') : Delimitador.at(0);
    QStringList grupos;
    for (const QString& g : Conta.split(separador, Qt::SkipEmptyParts))
        if (!g.trimmed().isEmpty())
            grupos << g.trimmed();
    return PegarNivelConta(grupos);
}

// Changes the caller's list in place besides returning it joined. Levels count from 1, and level 0
// increments the first group as well.
QString TMaskControl::IncrementarNivel(QStringList& Lista, int Nivel, const QString& Mascara) {
    const qsizetype n = GruposMascara(PegarMascaraPrincipal(Mascara)).size();
    if (Lista.size() < n)
        throw EVorstalError(QStringLiteral("A conta tem menos grupos que a máscara."));
    const int grupo = Nivel == 0 ? 1 : Nivel;
    if (grupo < 1 || grupo > Lista.size())
        throw EVorstalError(QStringLiteral("Nível %1 fora dos grupos da conta.").arg(Nivel));
    // The current width is kept with leading zeros, "07" becoming "08"; nothing is cut, so "99"
    // becomes "100" and the group grows by one character.
    const QString atual = Lista.at(grupo - 1);
    Lista[grupo - 1] =
        QString::number(ValorGrupo(atual) + 1).rightJustified(atual.size(), QLatin1Char('0'));
    for (qsizetype i = Nivel + 2; i <= n; ++i)
        Lista[i - 1] = QString(qMax<qsizetype>(Lista.at(i - 1).size(), 1), QLatin1Char('0'));
    return Lista.join(QLatin1Char('.'));
}

// Degrees up to 3, and that of the mask's last level, come from the number alone, without a query.
// In between, the stored accounts decide: under "9.9.9.99.999", "1.1.1.01.000" has level 4 and
// becomes degree 5 when QuantidadeDeContasIguais counts accounts for it, otherwise it stays at 4.
int TMaskControl::PegarGrauConta(const QString& Conta, const QString& Mascara,
                                 const QString& Contribuinte, qint64 Exercicio, qint64 ID_Registro,
                                 TConexaoServidor* Conexao) {
    const QString mascara = PegarMascaraPrincipal(Mascara);
    const QString formatada =
        GruposMascara(Conta.contains(QLatin1Char('.')) ? Conta : FormatarConta(Conta, mascara))
            .join(QLatin1Char('.'));
    // Filling from the left keeps the values of the groups, and turns the blanks of a short number
    // into zeros that PegarNivelConta can read.
    const QString completa = CompletarComZerosPorGrupo(formatada, mascara, QStringLiteral("E"));
    const int nivel = PegarNivelConta(GruposMascara(completa));
    if (nivel <= 3)
        return nivel;
    const int grupos = int(GruposMascara(mascara).size());
    // A number at the mask's last level has no level below to go to: whatever is stored under
    // it, its degree is its level.
    if (nivel == grupos)
        return nivel;
    const QString semZeros = PegarContaSemGrupoZerado(completa, mascara);
    if (QuantidadeDeContasIguais(semZeros, Contribuinte, Exercicio, ID_Registro, Conexao) > 0)
        return qMin(nivel + 1, grupos);
    return nivel;
}

QString TMaskControl::PegarContaSemGrupoZerado(const QString& Conta, const QString& /*Mascara*/) {
    QStringList pecas = GruposMascara(Conta);
    const QList<qint64> valores = ValoresGrupos(pecas);
    qsizetype manter = pecas.size();
    while (manter > 1 && valores.at(manter - 1) == 0)
        --manter;
    return pecas.mid(0, manter).join(QLatin1Char('.'));
}

// Counts the accounts of the year whose formatted number starts with Conta. ID_Registro decides
// what is returned: negative gives 0 without a query or a connection, zero gives the plain count,
// and a positive code gives the count only when some matching account has a lower code.
int TMaskControl::QuantidadeDeContasIguais(const QString& Conta, const QString& Contribuinte,
                                           qint64 Exercicio, qint64 ID_Registro,
                                           TConexaoServidor* Conexao) {
    if (ID_Registro < 0)
        return 0;
    if (Conexao == nullptr)
        throw EVorstalError(QStringLiteral("Conexão com o banco de dados não informada."));
    const QString ano = QString::number(Exercicio);
    const QString contribuinte = TConexaoServidor::Texto(Contribuinte);
    // The coalesce keeps accounts whose reduced number is null; compared directly, null would make
    // the condition unknown and drop the row.
    const QString doAno = QStringLiteral(
                              "select c.cod_conta_contabil from tab_conta_contabil c where "
                              "c.cod_fcontribuinte = ") +
                          contribuinte + QStringLiteral(" and c.cod_exercicio_contabil = ") + ano +
                          QStringLiteral(" and coalesce(c.des_num_reduzido, '') <> '00000' and ");
    const QString formatadaComeca =
        QStringLiteral("FNC_CONTA_FORMATADA_POR_TIPO(c.des_num_conta_contabil, ") + ano +
        QStringLiteral(", ") + contribuinte + QStringLiteral(", 'tmContaContabil') like ") +
        TConexaoServidor::Texto(Conta + QStringLiteral("%"));
    // The mask of the year tells whether the prefix can be compared as bare digits; an empty
    // result means it cannot, and the formatted text of each account is compared instead.
    const QString digitos =
        DigitosDoPrefixo(Conta, LerMascaraDoExercicio(Contribuinte, Exercicio, Conexao));
    // The two halves of the union cannot return the same account, so "union all" counts none
    // twice. For digits "11101" the first takes digit-only numbers starting with them, which have
    // at least 5 digits, and the second takes those shorter than 5 or holding other characters,
    // whose length counts as 0.
    QString contas;
    if (digitos.isEmpty()) {
        contas = doAno + formatadaComeca;
    } else {
        // A number of digits alone, as long as the prefix's digits or longer, is written with the
        // prefix exactly when it starts with those digits (an index search); the others, rare,
        // are written with the mask one by one, by the server's own writer of a year's numbers
        // (the same text as FNC_CONTA_FORMATADA_POR_TIPO, without the expression that the
        // planner would first expand).
        contas = doAno + QStringLiteral("c.des_num_conta_contabil like ") +
                 TConexaoServidor::Texto(digitos + QStringLiteral("%")) +
                 QStringLiteral(" and c.des_num_conta_contabil ~ '^[0-9]+$' union all ") + doAno +
                 kDigitosDoNumero + QStringLiteral(" < ") + QString::number(digitos.size()) +
                 QStringLiteral(" and fnc_conta_formatada_exercicio(c.des_num_conta_contabil, ") +
                 ano + QStringLiteral(", ") + contribuinte +
                 QStringLiteral(", 'tmContaContabil') like ") +
                 TConexaoServidor::Texto(Conta + QStringLiteral("%"));
    }
    TClientDataSet ds;
    Conexao->AbrirSQL(QStringLiteral("select count(*), min(x.cod_conta_contabil) from (") + contas +
                          QStringLiteral(") x"),
                      ds);
    ds.First();
    const int linhas = int(ds.Fields(0)->AsInteger());
    // Leaves before the minimum is read, as it is null when nothing matched.
    if (linhas == 0 || ID_Registro == 0)
        return linhas;
    // With matching codes 40 and 57, record 57 gets 2 and record 40 gets 0: the record with the
    // lowest code is not affected by those stored after it. The count includes the record itself
    // when it matches.
    return ds.Fields(1)->AsLargeInt() < ID_Registro ? linhas : 0;
}

QString TMaskControl::ZerarGrupoDaConta(const QString& ContaContabil, int Grupo,
                                        const QString& Mascara) {
    QStringList pecas = GruposMascara(CompletarComZerosPorGrupo(
        ContaContabil, PegarMascaraPrincipal(Mascara), QStringLiteral("E")));
    if (Grupo < 1 || Grupo > pecas.size())
        throw EVorstalError(QStringLiteral("Grupo %1 fora dos grupos da conta.").arg(Grupo));
    pecas[Grupo - 1] = QString(pecas.at(Grupo - 1).size(), QLatin1Char('0'));
    return pecas.join(QLatin1Char('.'));
}

// ------------------------------------------------------------------ readers of a year

int TMaskControl::PegarTamanhoNumeroReduzido(const QString& Contribuinte, qint64 Exercicio,
                                             TConexaoServidor* Conexao) {
    // Zero in the year's field stands for the default width of 5.
    const auto exercicio = LerExercicioMascara(Contribuinte, Exercicio, Conexao);
    return exercicio->flg_tamanho_numero_reduzido == 0
               ? 5
               : int(exercicio->flg_tamanho_numero_reduzido);
}

QString TMaskControl::LerMascaraDoExercicio(const QString& Contribuinte, qint64 Exercicio,
                                            TConexaoServidor* Conexao, bool GravarMascaraNoCampo) {
    return LerMascaraDoExercicioPorTipo(Contribuinte, Exercicio, tmContaContabil, Conexao,
                                        GravarMascaraNoCampo);
}

// An empty text is the answer for the aggregate item, for a year not found and for a blank mask,
// so callers must be ready for it: PegarMascaraPrincipal throws on it. With GravarMascaraNoCampo
// the column comes back as stored; otherwise ";0;_" is added, a tail that PegarMascaraPrincipal
// cuts off again.
QString TMaskControl::LerMascaraDoExercicioPorTipo(const QString& Contribuinte, qint64 Exercicio,
                                                   TTipoMascara TipoDaMascara,
                                                   TConexaoServidor* Conexao,
                                                   bool GravarMascaraNoCampo) {
    if (TipoDaMascara == tmItemAgregadoAtivo)
        return QString();
    if (Conexao == nullptr)
        throw EVorstalError(QStringLiteral("Conexão com o banco de dados não informada."));
    // The one column, without loading the whole year: every account stored reads it twice.
    TClientDataSet ds;
    Conexao->AbrirSQL(QStringLiteral("select e.") + ColunaMascaraDoTipo(TipoDaMascara) +
                          QStringLiteral(" from tab_exercicio_contabil e where "
                                         "e.cod_fcontribuinte = ") +
                          TConexaoServidor::Texto(Contribuinte) +
                          QStringLiteral(" and e.cod_exercicio_contabil = ") +
                          QString::number(Exercicio),
                      ds);
    QString mascara;
    if (ds.Active() && !ds.IsEmpty()) {
        ds.First();
        mascara = ds.Fields(0)->AsString();
    }
    // Tested before the tail is added, since a blank mask with ";0;_" would no longer look empty
    // to the caller.
    if (mascara.trimmed().isEmpty())
        return QString();
    return GravarMascaraNoCampo ? mascara : mascara + QStringLiteral(";0;_");
}

// Removes only the dots, so blanks left by FormatarConta survive: "1.1. " becomes "11 ".
QString TMaskControl::GerarContaSemMascara(const QString& Conta) {
    return QString(Conta).remove(QLatin1Char('.'));
}

// Removes the blanks too, so a number padded to its mask returns to its bare digits: "1.1. .  "
// becomes "11".
QString TMaskControl::GerarGrupoSemMascara(const QString& Conta) {
    return QString(Conta).remove(QLatin1Char('.')).remove(QLatin1Char(' '));
}
