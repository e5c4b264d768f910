#pragma once

#include <QString>
#include <functional>

// What an integration run shows and asks of the window that drives it: the step bar and the
// overall bar with their labels, the caption of the step group, the list it reloads, its
// actions switched off while loops run, and the event loop it lets run between rows. Each
// member may be left empty; the run then goes on without it.
struct TProgressoIntegracao {
    struct TBarra {
        std::function<void(const QString&)> Rotulo;
        // Parts in all and parts done; a negative total keeps the bar's total.
        std::function<void(int, int)> Posicao;
    };

    TBarra Processamento;
    TBarra Geral;
    std::function<void(const QString&)> Status;
    std::function<void()> RecarregarLista;
    std::function<void(bool)> HabilitarAcoes;
    std::function<bool()> EmModoLista;
    std::function<void()> ProcessarEventos;
};
