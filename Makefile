# Two entry points do all set-up: `make run` and `make test`.
PREFIX ?= /usr/local
JOBS   ?= $(shell nproc)
FILE   ?=

RELEASE := build/release
TESTING := build/test
BENCH   := build/bench

.PHONY: run test install bench varno clean

run: varno
	cd demo && ../$(RELEASE)/varno $(FILE)

varno:
	@scripts/ensure-deps.sh run
	cmake -S . -B $(RELEASE) -DCMAKE_BUILD_TYPE=Release -DVARNO_TESTS=OFF
	cmake --build $(RELEASE) -j $(JOBS)

test:
	@scripts/ensure-deps.sh test
	cmake -S . -B $(TESTING) -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
	  -DCMAKE_CXX_FLAGS="-O1 -g" -DVARNO_SANITIZE=ON -DVARNO_FUZZ=ON
	cmake --build $(TESTING) -j $(JOBS)
	@scripts/run-tests.sh $(TESTING) $(JOBS)

bench:
	@scripts/ensure-deps.sh test
	cmake -S . -B $(BENCH) -DCMAKE_BUILD_TYPE=Release -DVARNO_TESTS=OFF -DVARNO_BENCH=ON
	cmake --build $(BENCH) -j $(JOBS)
	@for b in $(BENCH)/bench/*_bench; do echo "== $$b"; $$b; done

install: varno
	cmake --install $(RELEASE) --prefix $(PREFIX)

clean:
	rm -rf build
