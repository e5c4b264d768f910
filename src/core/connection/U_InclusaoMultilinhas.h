#pragma once

#include <QByteArray>
#include <vector>

// The shape of an insert of one row whose values are bound apart
// ("insert into t ( a,b) values ($1,$2)"), so that consecutive inserts into one table go as one
// statement of many rows: the columns of them all, each row giving its own values and DEFAULT for
// a column it leaves out (which stores what leaving it out stores), the markers of each row
// numbered after the previous row's values. Only a plain insert qualifies: a list of plain
// column names, one row of values using every value bound, nothing after it (no RETURNING, no
// ON CONFLICT), no marker before it, no comment, no dollar quote, no escaped text.
class TInclusaoMultilinhas {
  public:
    // The shape of `Texto` with `NumValores` values bound; Valida() false when it does not
    // qualify.
    TInclusaoMultilinhas(const QByteArray& Texto, int NumValores);

    bool Valida() const { return FValida; }
    const QByteArray& Original() const { return FOriginal; }
    int NumValores() const { return FNumValores; }
    // Whether rows of both shapes go in one statement (the same table, written alike).
    bool MesmaTabela(const TInclusaoMultilinhas& Outra) const {
        return FValida && Outra.FValida && FTabela == Outra.FTabela;
    }
    // The statement for the rows given by their shapes, in order (all of one table); their values
    // are bound one row after the other. The same run of shapes comes back document after
    // document: its text is written once and kept (per thread, a few hundred runs at most).
    static QByteArray Texto(const std::vector<const TInclusaoMultilinhas*>& Linhas);

    // The most values one statement binds (the protocol counts them in 16 bits).
    static constexpr int kMaximoValores = 65535;

  private:
    static QByteArray Montar(const std::vector<const TInclusaoMultilinhas*>& Linhas);
    bool Analisar(const QByteArray& Texto);
    bool AnalisarColunas(const QByteArray& Lista);
    bool AnalisarLinha(const QByteArray& t, qsizetype& i);

    // One value of the row: its text between its markers,
    // Trechos[0] $Marcadores[0] Trechos[1] ... Trechos[n].
    struct TItem {
        std::vector<QByteArray> Trechos;
        std::vector<int> Marcadores;
    };

    QByteArray FOriginal;
    // Tells this shape from every other of the process (never reused), to key the texts kept.
    quint64 FSerie = 0;
    bool FValida = false;
    int FNumValores = 0;
    // Before the list of columns ("insert into t").
    QByteArray FTabela;
    // The columns as written, and in capitals to compare them.
    std::vector<QByteArray> FColunas;
    std::vector<QByteArray> FChaves;
    std::vector<TItem> FItens;
};
