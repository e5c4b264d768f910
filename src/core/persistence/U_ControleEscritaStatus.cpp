// The period guard's status changes: the order rules, the advisory check and the change unit.
#include "U_ConexaoServidor.h"
#include "U_ControleEscrita.h"
#include "U_VorstalException.h"

namespace {

// The name goes into the SQL unquoted, so it must remain a plain identifier.
const QString kSavepoint = QStringLiteral("ledravon_escrita");

// A status is tested by its first letter; an empty status belongs to no set.
QChar Letra(const QString& status) {
    return status.isEmpty() ? QChar() : status.at(0);
}

bool Em(QChar letra, const char* conjunto) {
    // Letra gives a null character for an empty status, refused here. The upper bound matters
    // because the comparison narrows to char: U+0146 would lose its high byte and pass for F
    // (0x46).
    const char16_t u = letra.unicode();
    if (u == 0 || u >= 128)
        return false;
    for (const char* p = conjunto; *p; ++p)
        if (*p == char(u))
            return true;
    return false;
}

[[noreturn]] void Recusar(const char* mensagem) {
    throw EVorstalError(QString::fromUtf8(mensagem));
}

const char* const kAnteriorAberta = "Apuração negada. A Escrituração Anterior se encontra Aberta!";

// Computed, closed or the opening balance: a month after it may be computed.
bool PermiteSeguinte(QChar status) {
    return Em(status, "FGIXY");
}

QString Mes(const QDate& Data) {
    return Data.toString(QStringLiteral("MM/yyyy"));
}

}  // namespace

QString TControleEscrita::OrientacaoAnteriorAberta() {
    const QDate ini = dta_ini_escrita.ToQDate();
    if (!ini.isValid())
        return QString();
    const QDate inicio(ini.year(), ini.month(), 1);
    // The open months just before this one, the earliest first; a month without a row counts
    // as open, a December without a row as the opening balance.
    auto status = [this](const QDate& fim) -> QChar {
        const QString s = StatusVizinho(QStringLiteral("A"), fim, QString());
        if (!s.isEmpty())
            return Letra(s);
        return fim.month() == 12 ? QLatin1Char('I') : QLatin1Char('S');
    };
    // The month just before is taken as open without a lookup, since callers come here only after
    // refusing on it.
    const QDate ultimo = inicio.addDays(-1);
    QDate primeiro = ultimo;
    // Walks back until a month permits the next one. For a May period with March and February open
    // and January closed, primeiro moves from the end of April to that of March, then of February,
    // and the text names February to April. With no rows at all the walk stops at December and
    // names January to April. The limit bounds the lookups when no such month turns up.
    for (int i = 0; i < 24; ++i) {
        const QDate antes = QDate(primeiro.year(), primeiro.month(), 1).addDays(-1);
        if (PermiteSeguinte(status(antes)))
            break;
        primeiro = antes;
    }
    const QString abertos =
        primeiro == ultimo
            ? QStringLiteral("O mês %1 está aberto.").arg(Mes(ultimo))
            : QStringLiteral("Os meses de %1 a %2 estão abertos.").arg(Mes(primeiro), Mes(ultimo));
    // Kept in lower case because it continues a sentence in the last return; the other returns
    // raise its first letter to begin one.
    const QString apurar = primeiro == ultimo
                               ? QStringLiteral("apure antes o mês %1").arg(Mes(ultimo))
                               : QStringLiteral("apure antes, um a um, os meses de %1 a %2")
                                     .arg(Mes(primeiro), Mes(ultimo));
    if (flg_livro_fiscal == QLatin1String("C"))
        return abertos + QLatin1Char(' ') + apurar.left(1).toUpper() + apurar.mid(1) +
               QStringLiteral(" em \"EFD Contribuições > Controle de Escrituração PIS/COFINS\".");
    // The ICMS/IPI book starts with the balances of the month before its first computed month;
    // once it has a period row (the balances, a computation, a reopening), only computing is
    // left.
    if (!NenhumaLinha(FiltroPeriodos(cod_fcontribuinte, cod_festabelecimento, tefFiscal),
                      QString()))
        return abertos + QLatin1Char(' ') + apurar.left(1).toUpper() + apurar.mid(1) +
               QStringLiteral(" em \"EFD Fiscal > Controle de Escrituração ICMS/IPI\".");
    return abertos +
           QStringLiteral(
               " Se a escrituração começa em %1, informe os saldos de %2 em "
               "\"EFD Fiscal > Implantação dos Saldos de Abertura\"; senão, ")
               .arg(Mes(inicio), Mes(ultimo)) +
           apurar + QLatin1Char('.');
}

void TControleEscrita::RecusarAnteriorAberta() {
    throw EVorstalError(QString::fromUtf8(kAnteriorAberta) + QStringLiteral("\r\n") +
                        OrientacaoAnteriorAberta());
}

// ---------------------------------------------------------------------------------------------
// Order rules

void TControleEscrita::EfetuarPreValidacao() {
    TClasseNegocio::EfetuarPreValidacao();
    const QChar N = Letra(flg_status_escrita_novo);
    const QChar C = Letra(flg_status_escrita);
    // A lambda, so that the previous period is looked up only in the branches that need it; a
    // reopening does not.
    auto anterior = [this] { return Letra(PegarStatusPeriodoAnterior()); };

    // On an insert only the previous period counts. PrepararNovaLinha has already put the new
    // status into flg_status_escrita, so the tests on C made for an update would refuse a closing
    // as already closed.
    if (FTipoOperacao == toInclusao) {
        if (Em(N, "FG")) {
            if (!Em(anterior(), "FGI"))
                Recusar("Fechamento negado. Escrituração Anterior não esta Fechada!");
        } else if (Em(N, "XY")) {
            if (!Em(anterior(), "FGIXY"))
                RecusarAnteriorAberta();
        }
        return;
    }
    if (FTipoOperacao != toAlteracao)
        return;
    // N is the status asked for, C the one the row holds. A closing needs the previous period in
    // F, G or I, so after a period at X it is refused, although a computation is allowed there.
    if (Em(N, "FG")) {
        if (!Em(anterior(), "FGI"))
            Recusar("Fechamento negado. Escrituração Anterior não está Fechada!");
        if (Em(C, "FG"))
            Recusar("A Escrituração já está fechada!");
        if (!Em(C, "XY"))
            Recusar("Fechamento negado. A Escrituração precisa estar apurada!");
    } else if (N == QLatin1Char('R')) {
        if (Em(C, "ARS"))
            Recusar("Esta escrituração já se encontra aberta!");
    } else if (Em(N, "XY")) {
        if (Em(C, "FG"))
            Recusar("Apuração Negada. Escrituração se encontra Fechada!");
        if (!Em(anterior(), "FGIXY"))
            RecusarAnteriorAberta();
    }
}

// Returns the outcome as a message where EfetuarPreValidacao throws. Both neighbour statuses are
// filled in even when there is no message, and only a reopening is judged by the following period.
TRetornoSituacaoAntesEDepois TControleEscrita::VerificaSituacaoMovimentoAntesEDepois(
    const QString& Status) {
    TRetornoSituacaoAntesEDepois r;
    r.SituacaoAnterior = PegarStatusPeriodoAnterior();
    r.SituacaoPosterior = PegarStatusPeriodoPosterior();
    const QChar P = Letra(r.SituacaoAnterior);
    const QChar S = Letra(r.SituacaoPosterior);
    const QChar C = Letra(flg_status_escrita);
    auto exibir = [&r](const char* mensagem) {
        r.ExibirMensagem = true;
        r.Mensagem = QString::fromUtf8(mensagem);
    };
    switch (Letra(Status).unicode()) {
        case 'F':
            if (!Em(P, "FI"))
                exibir("Fechamento negado. Escrituração Anterior não está Fechada!");
            else if (C == QLatin1Char('F'))
                exibir("A Escrituração já está fechada!");
            else if (C != QLatin1Char('X'))
                exibir("Fechamento negado. A Escrituração precisa estar apurada!");
            break;
        case 'R':
            if (Em(C, "ARS"))
                exibir("Esta escrituração já se encontra aberta!");
            else if (Em(S, "FXY"))
                exibir("Reabertura negada. Escrituração posterior se encontra Apurada ou Fechada.");
            break;
        case 'X':
            if (C == QLatin1Char('F'))
                exibir("Apuração Negada. Escrituração se encontra Fechada!");
            else if (!Em(P, "FIXY")) {
                // exibir replaces Mensagem, so the guidance has to be added after it.
                exibir(kAnteriorAberta);
                r.Mensagem += QStringLiteral("\r\n") + OrientacaoAnteriorAberta();
            }
            break;
        default:
            break;
    }
    return r;
}

// ---------------------------------------------------------------------------------------------
// The change unit

namespace {

// The row columns and the requested status, put back when a change fails.
struct TCopiaPeriodo {
    // Holds values, not references, so later changes to the object do not reach them. A further
    // field written by the steps of a status change must be added here and in Restaurar, or a
    // failed change would leave it altered.
    explicit TCopiaPeriodo(const TControleEscrita& c)
        : num(c.num_fescrita_fiscal),
          status(c.flg_status_escrita),
          dataStatus(c.dta_status_escrita),
          ocorrencia(c.flg_ocorrencia_escrita),
          novo(c.flg_status_escrita_novo),
          usuario(c.cod_usuario()),
          operacao(c.TipoOperacao()) {}
    void Restaurar(TControleEscrita& c) const {
        c.num_fescrita_fiscal = num;
        c.flg_status_escrita = status;
        c.dta_status_escrita = dataStatus;
        c.flg_ocorrencia_escrita = ocorrencia;
        c.flg_status_escrita_novo = novo;
        c.Setcod_usuario(usuario);
        c.SetTipoOperacao(operacao);
    }
    qint64 num;
    QString status;
    TDateTime dataStatus;
    QString ocorrencia;
    QString novo;
    qint64 usuario;
    TTipoOperacao operacao;
};

}  // namespace

// Runs Passos as one unit. With FFlgControlaTransacao set, the method owns the transaction;
// otherwise it works under a savepoint and leaves the commit to the caller, even when it had to
// open the transaction itself. On failure it undoes the database work, puts the object's fields
// back and lets the exception go on.
void TControleEscrita::ExecutarMudancaStatus(const std::function<void()>& Passos) {
    const TCopiaPeriodo copia(*this);
    const bool propria = FFlgControlaTransacao;
    bool savepoint = false;
    try {
        if (propria) {
            FConexaoServidor->StartTransaction();
            // The two writes commit nothing on their own.
            FFlgControlaTransacao = false;
            Passos();
            FFlgControlaTransacao = true;
            FConexaoServidor->CommitTransaction();
        } else {
            // The caller holds the transaction (the writes would open one anyway).
            if (!FConexaoServidor->InTransaction())
                FConexaoServidor->StartTransaction();
            FConexaoServidor->ExecutarSQL(QStringLiteral("SAVEPOINT ") + kSavepoint);
            // Set only once the savepoint exists: a failed SAVEPOINT must not lead to a rollback
            // to a name the server does not know.
            savepoint = true;
            Passos();
            FConexaoServidor->ExecutarSQL(QStringLiteral("RELEASE SAVEPOINT ") + kSavepoint);
        }
    } catch (...) {
        FFlgControlaTransacao = propria;
        // Undoing must not hide the failure that made it necessary.
        try {
            if (propria)
                FConexaoServidor->RollBackTransaction();
            else if (savepoint && FConexaoServidor->InTransaction()) {
                // Takes back only the steps of this change and keeps the caller's earlier work.
                // ROLLBACK TO leaves the savepoint defined, hence the RELEASE after it.
                FConexaoServidor->ExecutarSQL(QStringLiteral("ROLLBACK TO SAVEPOINT ") +
                                              kSavepoint);
                FConexaoServidor->ExecutarSQL(QStringLiteral("RELEASE SAVEPOINT ") + kSavepoint);
            }
        } catch (const std::exception& e) {
            GravarLog(tlErro,
                      QStringLiteral("[TControleEscrita] Falha ao desfazer a mudança de status: ") +
                          QString::fromUtf8(e.what()),
                      true);
        }
        copia.Restaurar(*this);
        // The inner handler has ended, so this rethrows the first failure, not one met while
        // undoing.
        throw;
    }
}

// Picks the letter for the methods below: with a following period in F, G, X or Y a computation is
// stored as Y and a closing as G, otherwise as X and F.
bool TControleEscrita::PeriodoPosteriorAvancado() {
    return Em(Letra(PegarStatusPeriodoPosterior()), "FGXY");
}

// Turns the object from the old row into the new one, so it must run after Alterar: the old row's
// number is overwritten here. V marks the new row, where the callers gave H to the old one.
void TControleEscrita::PrepararNovaLinha(const QString& Status) {
    num_fescrita_fiscal = PegarProximoSequencial();
    flg_ocorrencia_escrita = QStringLiteral("V");
    dta_status_escrita = TDateTime::FromQDateTime(FConexaoServidor->PegarDataHoraServidorBD());
    Setcod_usuario(cod_escriturario);
    flg_status_escrita = Status;
}

void TControleEscrita::EfetuarAberturaEscrita() {
    ExecutarMudancaStatus([this] {
        // Only the requested status changes before Alterar; flg_status_escrita keeps the old one,
        // which the order rules compare with it.
        flg_status_escrita_novo = QStringLiteral("R");
        flg_ocorrencia_escrita = QStringLiteral("H");
        Alterar();
        PrepararNovaLinha(QStringLiteral("R"));
        Incluir();
    });
}

void TControleEscrita::EfetuarApuracaoEscrita() {
    ExecutarMudancaStatus([this] {
        const QString status =
            PeriodoPosteriorAvancado() ? QStringLiteral("Y") : QStringLiteral("X");
        flg_status_escrita_novo = status;
        // Number zero means there is no row to supersede, so the first computation is only
        // inserted.
        if (num_fescrita_fiscal != 0) {
            flg_ocorrencia_escrita = QStringLiteral("H");
            Alterar();
        }
        PrepararNovaLinha(status);
        Incluir();
    });
}

void TControleEscrita::EfetuarFechamentoEscrita() {
    ExecutarMudancaStatus([this] {
        const QString status =
            PeriodoPosteriorAvancado() ? QStringLiteral("G") : QStringLiteral("F");
        flg_status_escrita_novo = status;
        // There is no test for number zero here, because the rules accept a closing only from X or
        // Y, which a stored row must hold. Closing May from X while June is at X marks the old row
        // H and adds one with G.
        flg_ocorrencia_escrita = QStringLiteral("H");
        Alterar();
        PrepararNovaLinha(status);
        Incluir();
    });
}
